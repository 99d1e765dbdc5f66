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
    // The window system may already count the window as active and send
    // nothing: Qt is told so directly.
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(m_window);
    if (m_focus && m_focus->isVisible() && m_focus->window() == m_window)
        m_focus->setFocus(Qt::OtherFocusReason);
}

} // namespace sorabel
