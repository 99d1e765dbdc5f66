// Qt's own print dialog, met in a test: rejected as soon as it shows, with
// what it offered noted.
#pragma once

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

namespace sorabel::fixture {

struct SeenPrintDialog
{
    bool seen = false;   // a print dialog was shown
    bool toFile = false; // it offered printing to a file
};

// Rejects the print dialog the next command shows (from the event loop that
// runs it), noting in `dialog` what it offered.
inline void rejectNextPrintDialog(QObject *context, SeenPrintDialog &dialog)
{
    QTimer::singleShot(0, context, [&dialog] {
        auto *shown = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        dialog.seen = true;
        dialog.toFile = shown->testOption(QAbstractPrintDialog::PrintToFile);
        shown->reject();
    });
}

} // namespace sorabel::fixture
