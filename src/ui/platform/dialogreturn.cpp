#include "ui/platform/dialogreturn.h"

#include <QApplication>

namespace sorabel {

DialogReturn::DialogReturn()
    : m_window(QApplication::activeWindow()), m_focus(m_window ? m_window->focusWidget() : nullptr)
{
}

DialogReturn::~DialogReturn()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->raise();
    m_window->activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // The window system may already count the window as active and send
    // nothing: Qt 6.4 is told so directly. From Qt 6.5 on, activateWindow()
    // is the one way in (the direct call is deprecated), and the activation
    // arrives from the window system.
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(m_window);
#endif
    if (m_focus && m_focus->isVisible() && m_focus->window() == m_window)
        m_focus->setFocus(Qt::OtherFocusReason);
}

} // namespace sorabel
