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

#include <QApplication>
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

// A window just opened, once it is on the screen. A window that never gets
// there fails the running test (and is returned all the same, so that the
// test's own checks can say more): the checks after it would look at a
// window the user cannot see.
template <typename T> T *exposedWindow(T *window, const char *name)
{
    if (!window)
        QTest::qFail(qPrintable(QStringLiteral("the %1 window was not opened").arg(name)), __FILE__,
                     __LINE__);
    else if (!QTest::qWaitForWindowExposed(window))
        QTest::qFail(qPrintable(QStringLiteral("the %1 window is not exposed").arg(name)), __FILE__,
                     __LINE__);
    return window;
}

// Waits until `window` is the window with the keyboard focus. Qt's own
// qWaitForWindowActive() will not do for the program's windows: it counts a
// window as active while the window it belongs to, or one that belongs to
// it, has the focus.
inline bool waitForFocus(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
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
