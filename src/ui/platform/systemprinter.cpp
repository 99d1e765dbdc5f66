#include "ui/platform/systemprinter.h"

#include "ui/platform/dialogreturn.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPrintDialog>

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
    // Qt knows no printer's own default font; a fixed-pitch one keeps the
    // grid's columns in line on paper.
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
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

} // namespace sorabel
