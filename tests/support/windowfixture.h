// The real program's windows for end-to-end tests: the owner of all windows
// with the seams' doubles, and finding a control by its name.
#pragma once

#include "fakeregistry.h"
#include "recordinglauncher.h"
#include "recordingmessages.h"
#include "recordingprinter.h"
#include "scriptedfiles.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"

#include <QTest>
#include <QWidget>
#include <memory>

namespace sorabel::fixture {

// The control named `name` below `root`; a missing control stops the test.
// The main window's tools are built first, as the user's first input would.
template <typename T = QWidget> T *control(QWidget *root, const QString &name)
{
    if (auto *main = qobject_cast<frmSorabel *>(root->window()))
        main->ensureToolsBuilt();
    T *widget = root->findChild<T *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// The program's windows with the seams' doubles, none shown yet.
struct Program
{
    RecordingMessages messages;
    RecordingPrinter printer;
    FakeRegistry registry;
    RecordingLauncher launcher;
    ScriptedFiles files;
    FormOwner owner{Seams{messages, printer, registry, launcher, files}};
};

// The program as it starts, with its main window shown; once exposed, with
// every control built.
struct ShownProgram : Program
{
    ShownProgram() { owner.mainWindow().show(); }
    bool exposed()
    {
        const bool shown = QTest::qWaitForWindowExposed(&owner.mainWindow());
        owner.mainWindow().ensureToolsBuilt();
        return shown;
    }
};

} // namespace sorabel::fixture
