// The program for keyboard tests: shown, its main window active, the
// clipboard empty, and keys pressed where the focus is, as a user presses them.
#pragma once

#include "board/grid.h"
#include "ui/celledit.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>

namespace sorabel::fixture {

struct ActiveProgram : ShownProgram
{
    // False when the window could not be shown and activated.
    bool ready()
    {
        frmSorabel &window = owner.mainWindow();
        if (!exposed())
            return false;
        window.activateWindow();
        QGuiApplication::clipboard()->clear();
        return waitForFocus(&window);
    }

    BoardModel &model() { return owner.model(); }
    CellEdit *cell(int index) { return owner.mainWindow().cellBox(index); }
    template <typename T = QWidget> T *mainControl(const QString &name)
    {
        return control<T>(&owner.mainWindow(), name);
    }

    // A key pressed where the focus is.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // The texts the cells show.
    QStringList shownTexts()
    {
        QStringList texts;
        for (int i = 0; i < CellCount; ++i)
            texts.append(cell(i)->text());
        return texts;
    }
};

// What a keyboard test reaches of the program, for test classes to inherit:
// init() makes m_program, cleanup() resets it.
class KeyTestBase
{
protected:
    template <typename T = QWidget> T *control(const QString &name)
    {
        return m_program->mainControl<T>(name);
    }
    BoardModel &model() { return m_program->model(); }
    CellEdit *cell(int index) { return m_program->cell(index); }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ActiveProgram::press(key, modifiers);
    }
    QStringList shownTexts() { return m_program->shownTexts(); }

    std::unique_ptr<ActiveProgram> m_program;
};

} // namespace sorabel::fixture
