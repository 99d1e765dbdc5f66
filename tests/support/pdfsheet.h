// Drawn sheets read back from their PDF: the words of every page with their
// boxes (pdftotext), and the font each piece of text is set in, by the name
// the PDF gives it (pdftohtml), so that a test can tell bold from regular.
#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>

namespace sorabel::fixture {

// A word of a page and its box, in points from the page's top left.
struct PdfWord
{
    double left, top, right, bottom;
    QString text;
    double middle() const { return (top + bottom) / 2; }
};

struct SheetPdf
{
    QString error;
    QSizeF pageSize;             // of the first page, in points
    QList<QList<PdfWord>> pages; // the words of each page
    struct Run
    {
        int page;
        QRectF box;
        QString font;
    };
    QList<Run> runs; // pieces of text in one font

    // The font of the text at `at` on page `page`, or an empty text.
    QString fontAt(int page, QPointF at) const
    {
        for (const Run &run : runs) {
            if (run.page == page && run.box.adjusted(-1, -1, 1, 1).contains(at))
                return run.font;
        }
        return QString();
    }
};

inline QString runTool(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + QString::fromUtf8(tool.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

inline QString unescaped(QString text)
{
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}

inline SheetPdf readSheets(const QString &pdf)
{
    SheetPdf sheets;
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                  QStringLiteral("UTF-8"), pdf, QStringLiteral("-")},
                                 &sheets.error);
    static const QRegularExpression pageForm(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordForm(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    const QStringList pieces = html.split(QStringLiteral("<page "));
    for (int i = 1; i < pieces.size(); ++i) {
        const QString piece = QStringLiteral("<page ") + pieces[i];
        const QRegularExpressionMatch size = pageForm.match(piece);
        if (i == 1 && size.hasMatch())
            sheets.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
        QList<PdfWord> words;
        for (auto it = wordForm.globalMatch(piece); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            words.append({m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble(),
                          unescaped(m.captured(5))});
        }
        sheets.pages.append(words);
    }
    if (!sheets.error.isEmpty())
        return sheets;

    // pdftohtml at a zoom of 1 gives its boxes in points too.
    const QString xml = runTool(QStringLiteral("pdftohtml"),
                                {QStringLiteral("-xml"), QStringLiteral("-i"),
                                 QStringLiteral("-stdout"), QStringLiteral("-zoom"),
                                 QStringLiteral("1"), QStringLiteral("-fontfullname"), pdf},
                                &sheets.error);
    static const QRegularExpression fontForm(
        QStringLiteral(R"re(<fontspec id="(\d+)" size="[^"]*" family="([^"]*)")re"));
    static const QRegularExpression textForm(QStringLiteral(
        R"re(<text top="(-?\d+)" left="(-?\d+)" width="(\d+)" height="(\d+)" font="(\d+)")re"));
    QMap<QString, QString> fonts; // fontspec ids run on across pages
    const QStringList xmlPages = xml.split(QStringLiteral("<page number="));
    for (int p = 1; p < xmlPages.size(); ++p) {
        for (auto it = fontForm.globalMatch(xmlPages[p]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            fonts[m.captured(1)] = m.captured(2);
        }
        for (auto it = textForm.globalMatch(xmlPages[p]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            sheets.runs.append({p - 1,
                                QRectF(m.captured(2).toDouble(), m.captured(1).toDouble(),
                                       m.captured(3).toDouble(), m.captured(4).toDouble()),
                                fonts.value(m.captured(5))});
        }
    }
    return sheets;
}

// The words of a page whose middle lies inside `area`.
inline QList<PdfWord> wordsIn(const QList<PdfWord> &words, const QRectF &area)
{
    QList<PdfWord> inside;
    for (const PdfWord &w : words) {
        if (area.contains(QPointF((w.left + w.right) / 2, w.middle())))
            inside.append(w);
    }
    return inside;
}

// Whether the word's whole box lies inside `area`.
inline bool boxInside(const PdfWord &w, const QRectF &area)
{
    return w.left >= area.left() && w.right <= area.right() && w.top >= area.top() &&
           w.bottom <= area.bottom();
}

} // namespace sorabel::fixture
