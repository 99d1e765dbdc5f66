// The drawn sheets on paper, read back from the PDF the real printer seam
// writes: every digit inside its cell's square, givens bold and typed digits
// regular by the PDF's font names, candidates smaller in their places, the
// diagonals' tint, the fonts embedded, and the print dialog that may print to
// a file.
#include "board/boardmodel.h"
#include "board/candidates.h"
#include "collection/boardrecord.h"
#include "collection/problemrecord.h"
#include "fakeregistry.h"
#include "pdfsheet.h"
#include "print/sheet.h"
#include "print/sheetprint.h"
#include "printdialog.h"
#include "recordinglauncher.h"
#include "recordingmessages.h"
#include "scriptedfiles.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "ui/platform/systemprinter.h"
#include "ui/sheetpainter.h"
#include "ui/sheetrangedialog.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace sorabel;
using fixture::PdfWord;
using fixture::SheetPdf;

namespace {

// The real printer seam with its sheet dialog answered by a PDF file.
class PdfSheetPrinter : public SystemPrinter
{
public:
    // Where the next sheet goes. It is read each time a sheet is printed, so set it before
    // printing; one printer can then write several files in turn.
    QString file;
    // Stands in for the user's answer: returning true is the accepted dialog, so the printing that
    // follows runs as it would for a chosen printer.
    bool chooseSheetPrinter() override
    {
        // Taken by reference, so the settings below land on the very printer the base class handed
        // out.
        QPrinter &printer = newSheetPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
};

// A board: givens in row 1, typed digits in row 9, a text that is no digit
// in the middle cell, a full-width digit typed in the last cell.
void fillBoard(BoardModel &model)
{
    // Nine characters, one for each column. Row 1 is cells 0 to 8, so the index in the string is
    // also the cell number: 5 in cell 0, 3 in cell 1, 7 in cell 4.
    const QString givens = QStringLiteral("53  7    ");
    for (int c = 0; c < 9; ++c) {
        if (givens[c] != u' ') {
            // A given is stored with a trailing space, unlike the typed digits below; boardPage
            // expects the bare digit on paper.
            model.setCellText(c, QString(givens[c]) + QLatin1Char(' '));
            // The read-only mark goes with the givens alone, and boardPage expects bold for
            // exactly these cells.
            model.setCellReadOnly(c, true);
        }
    }
    // Row 9 starts at cell 8 * 9 = 72. These cells stay writable, so they count as typed.
    model.setCellText(72, QStringLiteral("4"));
    model.setCellText(73, QStringLiteral("8"));
    model.setCellText(40, QStringLiteral("x"));
    // boardPage expects this one on paper as the plain digit 9.
    model.setCellText(80, QStringLiteral("９"));
}

} // namespace

class TestSheetPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boardPage_data();
    void boardPage();
    void candidatesSmallInTheirPlaces();
    void diagonalsTinted();
    void sheetDialogOffersAFile();
    void cancelledSheetDialogPrintsNothing();
    void printMenuOfTheWindow();

private:
    QString printBoard(const BoardModel &model, const QString &name);
    // Holds the PDFs, the rendered page and the collection file; it is removed with its contents
    // when the test object goes.
    QTemporaryDir m_dir;
};

// Runs once before the tests, and a failure here keeps them from running. A CUPS_SERVER already
// set in the environment is left alone; otherwise it names a socket that does not exist in the
// temporary directory.
void TestSheetPdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Whatever printers this machine has, none is reachable from here.
    if (!qEnvironmentVariableIsSet("CUPS_SERVER"))
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cups.sock"))));
    // Looked for up front, so that a missing tool is reported as such and not as a sheet that
    // cannot be read.
    for (const char *tool : {"pdftotext", "pdftohtml", "pdffonts", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 "poppler-utils is needed");
}

// Prints the model into the named file of the temporary directory and returns its path, or an
// empty string if any message was shown; callers check for that before reading the file. The
// messages are new for each call, so an earlier complaint cannot spoil a later print.
QString TestSheetPdf::printBoard(const BoardModel &model, const QString &name)
{
    fixture::RecordingMessages messages;
    PdfSheetPrinter printer;
    printer.file = m_dir.filePath(name);
    PrintBoardSheet(model, printer, messages);
    if (!messages.shown.isEmpty())
        qWarning() << messages.shown;
    return messages.shown.isEmpty() ? printer.file : QString();
}

void TestSheetPdf::boardPage_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("heading");
    QTest::newRow("problem of a file")
        << true
        << QStringList{"mondai.dat", "問題番号", "7", "難易度", "4", "朝の問題", "1", "個は"};
    // This row leaves the model's texts as a new BoardModel has them, so the heading expects the
    // words for a new problem and the difficulty 3.
    QTest::newRow("new problem") << false << QStringList{"新しい問題…", "難易度", "3", "1", "個は"};
}

// Prints one board and checks the words read back against the places sheetPlaces computes for the
// same page size: first the heading, then all 81 cells, then the fonts.
void TestSheetPdf::boardPage()
{
    QFETCH(bool, loaded);
    QFETCH(QStringList, heading);
    BoardModel model;
    fillBoard(model);
    if (loaded) {
        model.setText(Field::lblMondaiFile, m_dir.filePath(QStringLiteral("mondai.dat")));
        model.setText(Field::lblMondaiNum, QStringLiteral("7    "));
        model.setText(Field::TB_NUN, QStringLiteral("4 "));
        model.setText(Field::txtMondaiMemo, QStringLiteral("朝の問題"));
    }
    // The flag becomes 1 or 0 in the name, so the two data rows write board-1.pdf and board-0.pdf.
    const QString pdf = printBoard(model, QStringLiteral("board-%1.pdf").arg(loaded));
    QVERIFY(!pdf.isEmpty());
    const SheetPdf sheets = fixture::readSheets(pdf);
    QVERIFY2(sheets.error.isEmpty(), qPrintable(sheets.error));
    QCOMPARE(sheets.pages.size(), 1);
    const QList<PdfWord> &words = sheets.pages[0];

    // The places of the one board on a page of the size the printer gave.
    const QList<SheetPlace> places = sheetPlaces(sheets.pageSize, 1);
    QCOMPARE(places.size(), 1);
    const SheetPlace &place = places[0];
    // Lengths are in points, 72 to the inch: 140 mm is about 397 points, and the tolerance of half
    // a point is under 0.2 mm.
    QVERIFY(qAbs(place.grid.width() - 140 * PointsPerMm) < 0.5);
    QVERIFY(qAbs(place.grid.center().x() - sheets.pageSize.width() / 2) < 0.5);

    // The heading's words above the grid, in the order given.
    QStringList above;
    // A word belongs to the heading if its bottom edge is no lower than the grid's top; y grows
    // downwards.
    for (const PdfWord &w : words) {
        if (w.bottom <= place.grid.top())
            above << w.text;
    }
    const QString headingText = above.join(QLatin1Char(' '));
    // Each search starts after the previous match, which is what checks the order. If the six
    // characters of 新しい問題… are found at 0, 難易度 is looked for from 6 on.
    qsizetype from = 0;
    for (const QString &part : heading) {
        const qsizetype at = headingText.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" in ") + headingText));
        from = at + part.size();
    }

    // Every cell: the digit alone, its whole box inside the cell's square;
    // givens bold and typed digits regular.
    const QMap<int, QPair<QString, bool>> expected{{0, {"5", true}},   {1, {"3", true}},
                                                   {4, {"7", true}},   {72, {"4", false}},
                                                   {73, {"8", false}}, {80, {"9", false}}};
    QString boldFont, regularFont;
    for (int i = 0; i < 81; ++i) {
        const QRectF cell = sheetCellRect(place, i);
        const QList<PdfWord> inside = fixture::wordsIn(words, cell);
        if (!expected.contains(i)) {
            QVERIFY2(inside.isEmpty(), qPrintable(QStringLiteral("cell %1").arg(i)));
            continue;
        }
        // The count comes first because it returns on failure; the lines below may then take the
        // first word.
        QCOMPARE(inside.size(), 1);
        QCOMPARE(inside[0].text, expected[i].first);
        QVERIFY2(fixture::boxInside(inside[0], cell), qPrintable(QStringLiteral("cell %1").arg(i)));
        // The font is looked up at the middle of the word's box.
        const QString font =
            sheets.fontAt(0, QPointF((inside[0].left + inside[0].right) / 2, inside[0].middle()));
        QVERIFY2(!font.isEmpty(), qPrintable(QStringLiteral("cell %1").arg(i)));
        if (expected[i].second) {
            QVERIFY2(font.contains(QStringLiteral("Bold")), qPrintable(font));
            // The first bold font found is remembered and later givens must match it, so all
            // givens share one font. The typed digits are held to the same rule below.
            QVERIFY(boldFont.isEmpty() || boldFont == font);
            boldFont = font;
        } else {
            QVERIFY2(!font.contains(QStringLiteral("Bold")), qPrintable(font));
            QVERIFY(regularFont.isEmpty() || regularFont == font);
            regularFont = font;
        }
    }
    QVERIFY(boldFont != regularFont);

    // Every font is embedded in the file.
    QString error;
    // pdffonts prints two header lines before the fonts; mid(2) drops them and leaves one line for
    // each font.
    const QStringList fonts = fixture::runTool(QStringLiteral("pdffonts"), {pdf}, &error)
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(fonts.size() >= 3); // the heading's, the givens', the typed digits'
    for (const QString &line : fonts) {
        // Columns are counted from the end because a font type such as "CID TrueType" holds a
        // space. The last five are emb, sub, uni and the two numbers of the object ID, so emb is
        // at size - 5: with nine columns, index 4.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == QLatin1String("yes"),
                 qPrintable(line));
    }
}

// The given in cell 0 is the yardstick for size; cell 1 gets three candidates and cell 20 one.
void TestSheetPdf::candidatesSmallInTheirPlaces()
{
    BoardModel model;
    model.setCellText(0, QStringLiteral("5 "));
    model.setCellReadOnly(0, true);
    // The first pair is spelled out to give the list its element type. The cells and digits must
    // match the list checked further down.
    for (const auto &[cell, d] : {std::pair{1, 1}, {1, 5}, {1, 9}, {20, 6}})
        QVERIFY(ToggleCandidate(model, cell, d));
    model.setCandidatesShown(true);
    const QString pdf = printBoard(model, QStringLiteral("candidates.pdf"));
    QVERIFY(!pdf.isEmpty());
    const SheetPdf sheets = fixture::readSheets(pdf);
    QVERIFY2(sheets.error.isEmpty(), qPrintable(sheets.error));
    const SheetPlace place = sheetPlaces(sheets.pageSize, 1).first();
    const QList<PdfWord> digit = fixture::wordsIn(sheets.pages[0], sheetCellRect(place, 0));
    QCOMPARE(digit.size(), 1);
    const double digitHeight = digit[0].bottom - digit[0].top;
    const QList<QPair<int, int>> candidates{{1, 1}, {1, 5}, {1, 9}, {20, 6}};
    for (const auto &[cell, d] : candidates) {
        // The square of this one digit within the cell, so a candidate drawn in another digit's
        // place fails.
        const QRectF square = sheetCandidateRect(place, cell, d);
        const QList<PdfWord> inside = fixture::wordsIn(sheets.pages[0], square);
        QCOMPARE(inside.size(), 1);
        QCOMPARE(inside[0].text, QString::number(d));
        QVERIFY(fixture::boxInside(inside[0], square));
        QVERIFY(inside[0].bottom - inside[0].top < digitHeight / 2);
    }
    // Exactly the three toggled digits: nothing else may be drawn in cell 1.
    QCOMPARE(fixture::wordsIn(sheets.pages[0], sheetCellRect(place, 1)).size(), 3);
}

// Tint leaves no trace in the extracted words, so the page is rendered and its pixels sampled. The
// board has no digits, which keeps the cell middles free of ink.
void TestSheetPdf::diagonalsTinted()
{
    BoardModel model;
    model.setDiagonalMode(true);
    const QString pdf = printBoard(model, QStringLiteral("diagonal.pdf"));
    QVERIFY(!pdf.isEmpty());
    // The page as a printer would put it on paper, at 36 dots an inch: the
    // middle of each cell grey on the diagonals, white elsewhere.
    const QString prefix = m_dir.filePath(QStringLiteral("diagonal"));
    QString error;
    // With -singlefile the output is named by the prefix plus ".png" and carries no page number,
    // which the image load below relies on.
    fixture::runTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"),
                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix},
                     &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    const SheetPdf sheets = fixture::readSheets(pdf);
    const SheetPlace place = sheetPlaces(sheets.pageSize, 1).first();
    // Turns points into pixels: 36 dots an inch over 72 points an inch is 0.5, so a point at 300
    // falls on pixel 150.
    const double dots = 36.0 / 72;
    for (int i = 0; i < 81; ++i) {
        // A cell is about 22 pixels wide at this resolution, so rounding to a whole pixel stays
        // well away from the grid lines.
        const QPointF middle = sheetCellRect(place, i).center() * dots;
        const int grey = qGray(page.pixel(middle.toPoint()));
        // The upper bound rules out plain white and the lower one black ink; the gap between 245
        // and 250 keeps tinted and untinted cells clearly apart.
        if (onDiagonal(i))
            QVERIFY2(grey > 150 && grey < 245,
                     qPrintable(QStringLiteral("cell %1: %2").arg(i).arg(grey)));
        else
            QVERIFY2(grey >= 250, qPrintable(QStringLiteral("cell %1: %2").arg(i).arg(grey)));
    }
}

void TestSheetPdf::sheetDialogOffersAFile()
{
    SystemPrinter printer;
    fixture::SeenPrintDialog dialog;
    // Arranged beforehand, because chooseSheetPrinter does not return until its dialog is closed.
    fixture::rejectNextPrintDialog(this, dialog);
    QVERIFY(!printer.chooseSheetPrinter());
    QVERIFY(dialog.seen);
    QVERIFY(dialog.toFile);
    // Nothing was chosen, so nothing can be printed.
    QVERIFY(printer.printSheets(
        [](const std::function<void(const SheetBoard &)> &) { return true; }, 1));
}

// Goes through PrintBoardSheet with the real dialog: a cancel is the user's choice and not an
// error, so no message may appear.
void TestSheetPdf::cancelledSheetDialogPrintsNothing()
{
    fixture::RecordingMessages messages;
    SystemPrinter printer;
    // Queued before printing starts and run by the dialog's own event loop. The cast gives null if
    // no print dialog is the active modal widget, and nothing is rejected then.
    QTimer::singleShot(0, this, [] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    BoardModel model;
    PrintBoardSheet(model, printer, messages);
    QVERIFY(messages.shown.isEmpty());
}

void TestSheetPdf::printMenuOfTheWindow()
{
    // A collection of 20 problems, problem n with the digit n % 9 + 1 in
    // cell n.
    const QString path = m_dir.filePath(QStringLiteral("twenty.dat"));
    {
        // The inner block closes the file, and so flushes it, before the window opens it below.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A new board each time, so a problem holds one digit only. The digit stays within 1 to 9:
        // problem 9 has 1 in cell 9, problem 20 has 3 in cell 20.
        for (int n = 1; n <= 20; ++n) {
            BoardModel board;
            board.setCellText(n, QString::number(n % 9 + 1));
            file.write(recordBytes(*RecordFromBoard(board, QString::number(n))));
        }
    }
    fixture::RecordingMessages messages;
    PdfSheetPrinter printer;
    fixture::FakeRegistry registry;
    fixture::RecordingLauncher launcher;
    fixture::ScriptedFiles files;
    // The seams are declared before the owner, so they are destroyed after it; the test goes on
    // reading messages and setting printer.file while the window uses them.
    FormOwner owner(Seams{messages, printer, registry, launcher, files});
    frmSorabel &window = owner.mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Does the window's second building step now, so the lookup below does not depend on when the
    // event loop would get to it.
    window.ensureToolsBuilt();
    auto *menu = window.findChild<QMenu *>(QStringLiteral("mnuInsatsu"));
    QVERIFY(menu);
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text();
    // Fixes the order as well as the texts; the two actions are taken by index below.
    QCOMPARE(items, QStringList({"盤面を図で印刷(&G)...", "問題集から印刷(&C)..."}));
    QAction *board = menu->actions()[0];
    QAction *collection = menu->actions()[1];
    QVERIFY(board->isEnabled());
    QVERIFY(!collection->isEnabled()); // no collection file chosen yet

    // The board on screen.
    owner.model().setCellText(40, QStringLiteral("6"));
    // Must be set before the trigger, since the printer reads it while the action runs.
    printer.file = m_dir.filePath(QStringLiteral("menu-board.pdf"));
    board->trigger();
    QVERIFY(messages.shown.isEmpty());
    SheetPdf sheets = fixture::readSheets(printer.file);
    QVERIFY2(sheets.error.isEmpty(), qPrintable(sheets.error));
    QCOMPARE(sheets.pages.size(), 1);
    const SheetPlace one = sheetPlaces(sheets.pageSize, 1).first();
    QList<PdfWord> inside = fixture::wordsIn(sheets.pages[0], sheetCellRect(one, 40));
    QCOMPARE(inside.size(), 1);
    QCOMPARE(inside[0].text, QStringLiteral("6"));

    // Problems 1 to 20, four to a page, through the range dialog.
    owner.openCollectionFile(path);
    QVERIFY(collection->isEnabled());
    printer.file = m_dir.filePath(QStringLiteral("menu-twenty.pdf"));
    bool seen = false;
    // Queued before the trigger, which blocks while the range dialog is open. Capturing by
    // reference works because the dialog closes before these locals go.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<SheetRangeDialog *>(QApplication::activeModalWidget());
        // With no range dialog active, seen stays false and the check after the trigger fails.
        if (!dialog)
            return;
        seen = true;
        // The page count and the places checked below rest on this default of four.
        QCOMPARE(dialog->perPageBox()->currentData().toInt(), 4);
        dialog->rangeBox()->setText(QStringLiteral("20-1")); // refused, the dialog stays
        dialog->accept();
        QVERIFY(dialog->isVisible());
        dialog->rangeBox()->setText(QStringLiteral("1-20"));
        dialog->accept();
    });
    collection->trigger();
    QVERIFY(seen);
    QCOMPARE(messages.shown.size(), 1); // the refused range
    QVERIFY(messages.shown[0].contains(QStringLiteral("20-1")));
    sheets = fixture::readSheets(printer.file);
    QVERIFY2(sheets.error.isEmpty(), qPrintable(sheets.error));
    // 20 problems at four to a page.
    QCOMPARE(sheets.pages.size(), 5);
    const QList<SheetPlace> four = sheetPlaces(sheets.pageSize, 4);
    for (int n = 1; n <= 20; ++n) {
        // Problem 7, for example, is at place 6 % 4 = 2 of page 6 / 4 = 1, both counted from 0:
        // the third board on the second page.
        const SheetPlace &place = four[(n - 1) % 4];
        const QList<PdfWord> &page = sheets.pages[(n - 1) / 4];
        const QList<PdfWord> heading = fixture::wordsIn(page, place.heading);
        QVERIFY(heading.size() >= 2);
        // The problem number is the heading's second word.
        QCOMPARE(heading[1].text, QString::number(n));
        inside = fixture::wordsIn(page, sheetCellRect(place, n));
        QCOMPARE(inside.size(), 1);
        QCOMPARE(inside[0].text, QString::number(n % 9 + 1));
        QVERIFY(fixture::boxInside(inside[0], sheetCellRect(place, n)));
    }
}

// Supplies main with the QApplication that widgets and printing need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSheetPdf)
#include "test_sheetpdf.moc"
