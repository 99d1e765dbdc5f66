// The real program's windows for end-to-end tests: the owner of all windows
// with the seams' doubles, and finding a control by its name.
#pragma once

#include "recordingmessages.h"
#include "scriptedfiles.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "fakeregistry.h"
#include "recordinglauncher.h"
#include "recordingprinter.h"

#include <QTest>
#include <QWidget>
#include <memory>

namespace sorabel::fixture {

// The control named `name` below `root`; a missing control stops the test.
template <typename T = QWidget> T *control(QWidget *root, const QString &name)
{
    T *widget = root->findChild<T *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// The program as it starts, with its main window shown.
struct ShownProgram
{
    RecordingMessages messages;
    RecordingPrinter printer;
    FakeRegistry registry;
    RecordingLauncher launcher;
    ScriptedFiles files;
    FormOwner owner{Seams{messages, printer, registry, launcher, files}};

    ShownProgram() { owner.mainWindow().show(); }
    bool exposed() { return QTest::qWaitForWindowExposed(&owner.mainWindow()); }
};

} // namespace sorabel::fixture
