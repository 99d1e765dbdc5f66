// Printed pages read back: the real printer seam writing a PDF file, and the
// file's text recovered with pdftotext (word boxes, so that the places of the
// lines and of every character count, not only the words).
#pragma once

#include "ui/platform/systemprinter.h"

#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace sorabel::fixture {

// A word of the PDF's text and its box, in points from the page's top left.
struct Word
{
    double left, top, right, bottom;
    QString text;
    double middle() const { return (top + bottom) / 2; }
};

inline QList<Word> pdfWords(const QString &pdf, QString *error)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        *error = QStringLiteral("pdftotext: ") + QString::fromUtf8(tool.readAllStandardError());
        return {};
    }
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    QList<Word> words;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&amp;", "&");
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), text});
    }
    return words;
}

// The page read back: the words of each line, the line found by its height
// on the page, and the line rebuilt character by character where it is
// written in the fixed-pitch font alone (the grid).
struct PageReadBack
{
    QString error;
    double top = 0;           // top of the first line, in points
    double lineHeight = 0;    // distance of two lines, in points
    double left = 0;          // left edge of the first column
    double advance = 0;       // width of one character
    QList<QStringList> words; // per line number
    QList<QList<Word>> boxes; // per line number, left to right
    QStringList grid;         // per line number, rebuilt with its spaces
};

inline PageReadBack readBack(const QString &pdf, const QString &border)
{
    PageReadBack page;
    const QList<Word> words = pdfWords(pdf, &page.error);
    // The border lines are ASCII only: they give the pitch, the line height
    // and the place of the first line (the first border is line 10).
    QList<Word> borders;
    for (const Word &w : words)
        if (w.text == border.trimmed())
            borders.append(w);
    if (borders.size() != 10) {
        page.error = QStringLiteral("%1 border lines").arg(borders.size());
        return page;
    }
    std::sort(borders.begin(), borders.end(),
              [](const Word &a, const Word &b) { return a.top < b.top; });
    page.advance = (borders[0].right - borders[0].left) / border.trimmed().size();
    page.left = borders[0].left - 5 * page.advance;
    page.lineHeight = (borders[9].middle() - borders[0].middle()) / 19; // lines 10 and 29
    const double firstMiddle = borders[0].middle() - 9 * page.lineHeight;
    page.top = borders[0].top - 9 * page.lineHeight;

    QMap<int, QList<Word>> lines;
    for (const Word &w : words)
        lines[qRound((w.middle() - firstMiddle) / page.lineHeight)].append(w);
    const int count = lines.isEmpty() ? 0 : lines.lastKey() + 1;
    for (int n = 0; n < count; ++n) {
        QList<Word> line = lines.value(n);
        std::sort(line.begin(), line.end(),
                  [](const Word &a, const Word &b) { return a.left < b.left; });
        QStringList texts;
        QString rebuilt;
        for (const Word &w : line) {
            texts.append(w.text);
            const int column = qRound((w.left - page.left) / page.advance);
            rebuilt += QString(qMax(0, column - int(rebuilt.size())), QLatin1Char(' ')) + w.text;
        }
        page.words.append(texts);
        page.boxes.append(line);
        page.grid.append(rebuilt);
    }
    return page;
}

// How many columns of a fixed-pitch font a character takes: two for the
// full-width forms, the kana, the ideographs and the ideographic space, one
// for the others (the half-width kana too).
inline int columnsOf(QChar c)
{
    const ushort u = c.unicode();
    const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                      (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                      (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                      (u >= 0xFFE0 && u <= 0xFFE6);
    return wide ? 2 : 1;
}

// A word of a printed line and the columns it spans.
struct ColumnWord
{
    QString text;
    int first = 0; // the column of its first character, from 0
    int columns = 0;
};

// The words of a line, split at every space as wordsOf() splits them, each
// with its columns in a fixed-pitch font.
inline QList<ColumnWord> columnWords(const QString &line)
{
    QList<ColumnWord> words;
    int column = 0;
    bool inWord = false;
    for (const QChar c : line) {
        if (c.isSpace()) {
            inWord = false;
        } else {
            if (!inWord)
                words.append({QString(), column, 0});
            inWord = true;
            words.last().text += c;
            words.last().columns += columnsOf(c);
        }
        column += columnsOf(c);
    }
    return words;
}

// The words of a line, split at every space, the ideographic one included.
inline QStringList wordsOf(const QString &line)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return line.split(spaces, Qt::SkipEmptyParts);
}

// The real printer seam with the dialog answered by a PDF file: the page
// takes the real painting path and lands in `file`. Without a file it stays
// a PDF printer with nowhere to write (an empty name would give the machine's
// default printer back), so it never reaches a real printer.
class PdfFilePrinter : public SystemPrinter
{
public:
    QString file;
    bool choosePrinter() override
    {
        QPrinter &printer = newPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (!file.isEmpty())
            printer.setOutputFileName(file);
        return true;
    }
};

} // namespace sorabel::fixture
