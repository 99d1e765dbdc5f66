#include "ui/platform/systemprinter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPrintDialog>

namespace sorabel {

SystemPrinter::SystemPrinter() : m_printer(QPrinter::HighResolution) {}

bool SystemPrinter::choosePrinter()
{
    QPrintDialog dialog(&m_printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> SystemPrinter::printPage(const QStringList &lines)
{
    return PaintLines(m_printer, lines);
}

std::optional<QString> PaintLines(QPrinter &printer, const QStringList &lines)
{
    if (!printer.isValid())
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
