// A printer seam for tests: answers the print dialog as told, records every
// page instead of printing it, and can fail as a broken printer would.
#pragma once

#include "print/sheet.h"
#include "seams.h"

#include <QList>

namespace sorabel::fixture {

class RecordingPrinter : public Printer
{
public:
    bool accept = true;             // the user presses OK in the dialog
    std::optional<QString> failure; // the reason the printer gives, if it fails
    int dialogs = 0;
    QList<QStringList> pages; // every page handed to the printer

    bool choosePrinter() override
    {
        ++dialogs;
        return accept;
    }
    std::optional<QString> printPage(const QStringList &lines) override
    {
        pages.append(lines);
        return failure;
    }

    // The drawn sheets: the dialog as above, every board kept with the count
    // to a page it was printed at.
    int sheetDialogs = 0;
    QList<SheetBoard> sheets;
    QList<int> perPages; // one entry a print
    bool chooseSheetPrinter() override
    {
        ++sheetDialogs;
        return accept;
    }
    std::optional<QString>
    printSheets(const std::function<bool(const std::function<void(const SheetBoard &)> &)> &source,
                int perPage) override
    {
        perPages.append(perPage);
        source([this](const SheetBoard &board) { sheets.append(board); });
        return failure;
    }
};

} // namespace sorabel::fixture
