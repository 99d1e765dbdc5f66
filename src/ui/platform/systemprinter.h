// The real printer seam: Qt's print dialog and a QPrinter on the printer it
// leaves chosen, which receives the page as lines of the fixed-pitch font.
#pragma once

#include "seams.h"

#include <QPrinter>

namespace sorabel {

class SystemPrinter : public Printer
{
public:
    SystemPrinter();

    // The print dialog, without the choice of printing to a file.
    bool choosePrinter() override;
    std::optional<QString> printPage(const QStringList &lines) override;

    // The device the page goes to (tests point it at a PDF file).
    QPrinter &device() { return m_printer; }

private:
    QPrinter m_printer;
};

// Paints the lines top to bottom from the top of the printable area, one line
// per line height of the system's fixed-pitch font, and ends the document.
// Returns why the page could not be printed, or nothing.
std::optional<QString> PaintLines(QPrinter &printer, const QStringList &lines);

} // namespace sorabel
