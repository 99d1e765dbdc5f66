// DialogReturn: after a modal dialog, the window that opened it active again
// with the focus where it was.
//
// On X11 a dialog whose own popup was open when it closed (the file dialog's
// completion list, after Return) can leave its parent window deactivated and
// never activated again: every later key goes nowhere, and a screen reader
// falls silent. The window is activated and its focus put back explicitly.
#pragma once

#include <QPointer>
#include <QWidget>

namespace sorabel {

class DialogReturn
{
public:
    // Notes the active window and its focus; a dialog opened now is over it.
    DialogReturn();
    // Activates that window again and gives the focus back.
    ~DialogReturn();
    DialogReturn(const DialogReturn &) = delete;
    DialogReturn &operator=(const DialogReturn &) = delete;

    QWidget *window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace sorabel
