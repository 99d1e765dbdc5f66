#include "ui/platform/systemprinter.h"

#include "ui/platform/dialogreturn.h"
#include "ui/sheetpainter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace sorabel {

QPrinter &SystemPrinter::newPrinter()
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_printerName.isEmpty())
        m_printer->setPrinterName(m_printerName);
    return *m_printer;
}

bool SystemPrinter::choosePrinter()
{
    QPrinter &printer = newPrinter();
#ifdef Q_OS_WIN
    // Windows' print dialog does not open at all without a printer, which
    // would read as a cancel: the page goes on to the printer, which says
    // that there is none, as on other systems.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return true;
#endif
    const DialogReturn back;
    QPrintDialog dialog(&printer, back.window());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_printerName = printer.printerName();
    return true;
}

std::optional<QString> SystemPrinter::printPage(const QStringList &lines)
{
    if (!m_printer)
        return QStringLiteral("プリンターが選ばれていません。");
    const std::unique_ptr<QPrinter> printer = std::move(m_printer);
    return PaintLines(*printer, lines);
}

QPrinter &SystemPrinter::newSheetPrinter()
{
    m_sheetPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_sheetPrinterName.isEmpty())
        m_sheetPrinter->setPrinterName(m_sheetPrinterName);
    return *m_sheetPrinter;
}

bool SystemPrinter::chooseSheetPrinter()
{
    QPrinter &printer = newSheetPrinter();
    const DialogReturn back;
    QPrintDialog dialog(&printer, back.window());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) {
        m_sheetPrinter.reset(); // a cancelled dialog leaves nothing to print on
        return false;
    }
    if (printer.outputFileName().isEmpty())
        m_sheetPrinterName = printer.printerName();
    return true;
}

std::optional<QString> SystemPrinter::printSheets(
    const std::function<bool(const std::function<void(const SheetBoard &)> &)> &source, int perPage)
{
    if (!m_sheetPrinter)
        return QStringLiteral("プリンターが選ばれていません。");
    const std::unique_ptr<QPrinter> printer = std::move(m_sheetPrinter);
    return PaintSheets(*printer, source, perPage);
}

QFont PrintFont()
{
    // Qt knows no printer's own default font. The lines are drawn for the
    // fonts Japanese printers use: fixed pitch, a half-width character half a
    // full-width one, so the grid's bars stay in their columns and the title's
    // and file line's Japanese take two columns a character. Looked up once,
    // by name, which finds a family under any of its names.
    static const QString family = [] {
        for (const char *name : {"ＭＳ ゴシック", "MS Gothic", "VL Gothic"}) {
            if (QFontDatabase::hasFamily(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        }
        return QString();
    }();
    QFont font =
        family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    font.setPointSizeF(10.5);
    font.setKerning(false);
    return font;
}

std::optional<QString> PaintLines(QPrinter &printer, const QStringList &lines)
{
    // Without any printer, Qt falls back to a PDF file; the dialog offers no
    // file, so there is nowhere to print to.
    if (!printer.isValid() ||
        (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()))
        return QStringLiteral("プリンターが見つかりません。");
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("プリンターを使用できません。");
    painter.setFont(PrintFont());
    const QFontMetrics metrics = painter.fontMetrics();
    int baseline = metrics.ascent();
    for (const QString &line : lines) {
        painter.drawText(0, baseline, line);
        baseline += metrics.lineSpacing();
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("印刷ジョブが受け付けられませんでした。");
    return std::nullopt;
}

std::optional<QString>
PaintSheets(QPrinter &printer,
            const std::function<bool(const std::function<void(const SheetBoard &)> &)> &source,
            int perPage)
{
    if (!printer.isValid() ||
        (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()))
        return QStringLiteral("プリンターが見つかりません。");
    SheetWriter writer(printer, perPage);
    const bool given = source([&writer](const SheetBoard &board) { writer.add(board); });
    if (!given || writer.failed()) {
        if (writer.pages() > 0)
            printer.abort();
        writer.finish();
        return given ? QStringLiteral("プリンターを使用できません。")
                     : QStringLiteral("印刷する問題を読めませんでした。");
    }
    const bool ended = writer.finish();
    if (!ended || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("印刷ジョブが受け付けられませんでした。");
    return std::nullopt;
}

} // namespace sorabel
