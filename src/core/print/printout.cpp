/*
 * Builds the board's page as plain text lines and sends it to the chosen printer. PrintBoard asks
 * for the printer first, then loads the collection window for its two texts, has PrintoutLines
 * compose the page and reports a cancel or a failure through the message sink.
 */
#include "print/printout.h"

#include "board/boardmodel.h"
#include "board/grid.h"
#include "collection/collectionwindow.h"
#include "seams.h"

namespace sorabel {

namespace {

const QString BorderLine = QStringLiteral("     X--+--+--+--+--+--+--+--+--X");

// Characters, not UTF-16 units: a character outside the basic plane counts once.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is stepped over as one character. The bounds test keeps a high
        // surrogate at the very end from reading past the text; unpaired, it counts as one.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

} // namespace

QString PrintoutPiece(const QString &cellText)
{
    switch (characterCount(cellText)) {
    case 1:
        return QStringLiteral("  ") + cellText + QLatin1Char('|');
    case 2:
        return QLatin1Char(' ') + cellText + QLatin1Char('|');
    default:
        // Reached by an empty text and by three or more characters, so a long text such as "123"
        // prints as blank.
        return QStringLiteral("    |");
    }
}

QStringList PrintoutLines(const BoardModel &board, const QString &collectionText2,
                          const QString &collectionText1)
{
    QStringList lines;
    // Eleven lines stand above the grid rows, and each of the nine rows adds itself and a border:
    // 11 + 9 * 2 = 29.
    lines.reserve(PrintoutLineCount);
    lines << QString() << QString() << QString();
    lines << QStringLiteral("        ==  <<   ヨツバネモザイク   >>  ==");
    lines << QString() << QString();
    lines << QStringLiteral("   ファイル名　==> ") + collectionText2 +
                 QStringLiteral("  問題番号 ==> ") + collectionText1;
    lines << QString() << QString();
    lines << BorderLine;
    lines << QStringLiteral("     |  +  +  +  +||+--+--+--+--X");
    for (int row = 1; row <= 9; ++row) {
        QString line = QStringLiteral("      |");
        for (int column = 1; column <= 9; ++column)
            line += PrintoutPiece(board.cellText(CellIndex(CellNo(row, column))));
        lines << line << BorderLine;
    }
    return lines;
}

void PrintBoard(BoardModel &model, Printer &printer, MessageSink &messages)
{
    if (!printer.choosePrinter()) {
        messages.showMessage(QStringLiteral("印刷がキャンセルされました。"));
        return;
    }
    // Reading the collection window's boxes loads that window, hidden, when
    // it is not loaded; it stays loaded afterwards.
    LoadCollectionWindow(model);
    const CollectionWindowState &collection = model.collectionWindow();
    const QStringList lines = PrintoutLines(model, collection.Text2, collection.Text1);
    if (const std::optional<QString> failure = printer.printPage(lines))
        messages.showMessage(QStringLiteral("印刷できませんでした。\n") + *failure);
}

} // namespace sorabel
