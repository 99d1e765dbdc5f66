// The real printer seam: Qt's print dialog and a QPrinter on the printer it
// leaves chosen, which receives the page as lines of a fixed-pitch font.
#pragma once

#include "seams.h"

#include <QFont>
#include <QPrinter>
#include <memory>

namespace sorabel {

class SystemPrinter : public Printer
{
public:
    // The print dialog, without the choice of printing to a file (on
    // Windows none without any printer: the page then says so).
    bool choosePrinter() override;
    std::optional<QString> printPage(const QStringList &lines) override;
    // The print dialog with printing to a PDF file offered.
    bool chooseSheetPrinter() override;
    std::optional<QString>
    printSheets(const std::function<bool(const std::function<void(const SheetBoard &)> &)> &source,
                int perPage) override;

protected:
    // A fresh printer for the next page, on the printer chosen last time.
    // Each page gets its own, so a job that failed leaves nothing behind.
    QPrinter &newPrinter();
    // The same for the drawn sheets, which remember their own choice.
    QPrinter &newSheetPrinter();

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_printerName; // the printer chosen last
    std::unique_ptr<QPrinter> m_sheetPrinter;
    QString m_sheetPrinterName;
};

// The page's font: a fixed-pitch gothic whose full-width characters are
// exactly two half-width ones wide (MS Gothic on Windows, VL Gothic on
// Debian), 10.5 points; the system's fixed-pitch font when neither is there.
QFont PrintFont();

// Paints the lines top to bottom from the top of the printable area, one line
// per line height of PrintFont(), and ends the document. Returns why the page
// could not be printed, or nothing.
std::optional<QString> PaintLines(QPrinter &printer, const QStringList &lines);

// Draws the boards of `source`, perPage to a page, and ends the document.
// Returns why they could not be printed, or nothing.
std::optional<QString>
PaintSheets(QPrinter &printer,
            const std::function<bool(const std::function<void(const SheetBoard &)> &)> &source,
            int perPage);

} // namespace sorabel
