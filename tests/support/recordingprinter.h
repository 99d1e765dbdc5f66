// A printer seam for tests: answers the print dialog as told, records every
// page instead of printing it, and can fail as a broken printer would.
#pragma once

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
};

} // namespace sorabel::fixture
