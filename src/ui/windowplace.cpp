#include "ui/windowplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace sorabel {

namespace {

const char *const KindProperty = "sorabelWindowKind";
const char *const PlacedProperty = "sorabelWindowPlaced";

// `start` moved into [low, high - length] as far as it goes (to low where
// the length does not fit at all).
int keptWithin(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint besideMainWindow(const QRect &main, const QSize &size, const QRect &screen)
{
    const int top = keptWithin(main.top(), size.height(), screen.top(), screen.bottom() + 1);
    const int left = keptWithin(main.left(), size.width(), screen.left(), screen.right() + 1);
    if (main.right() + 1 + size.width() <= screen.right() + 1)
        return {main.right() + 1, top};
    if (main.left() - size.width() >= screen.left())
        return {main.left() - size.width(), top};
    if (main.bottom() + 1 + size.height() <= screen.bottom() + 1)
        return {left, main.bottom() + 1};
    if (main.top() - size.height() >= screen.top())
        return {left, main.top() - size.height()};
    return {std::max(screen.left(), screen.right() + 1 - size.width()), top};
}

WindowPlaces::WindowPlaces(QWidget &mainWindow) : QObject(&mainWindow), m_main(mainWindow) {}

void WindowPlaces::place(QWidget *window, const QString &kind)
{
    if (window->property(PlacedProperty).toBool())
        return;
    window->setProperty(PlacedProperty, true);
    window->setProperty(KindProperty, kind);
    window->installEventFilter(this);
    QScreen *screen = m_main.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The frame the window will have: its size with the main window's frame
    // margins (not known before it is first shown).
    const QRect mainFrame = m_main.frameGeometry();
    const QSize margins = mainFrame.size() - m_main.geometry().size();
    const QSize frame = window->size() + margins;
    QPoint corner;
    if (m_left.contains(kind)) {
        const QPoint left = m_left.value(kind);
        corner = available.isEmpty() ? left
                                     : QPoint(keptWithin(left.x(), frame.width(), available.left(),
                                                         available.right() + 1),
                                              keptWithin(left.y(), frame.height(), available.top(),
                                                         available.bottom() + 1));
    } else if (!available.isEmpty()) {
        corner = besideMainWindow(mainFrame, frame, available);
    } else {
        return;
    }
    window->move(corner); // the frame's corner, for a window
}

bool WindowPlaces::eventFilter(QObject *watched, QEvent *event)
{
    // Every move of a shown window, the user's drag included.
    if (event->type() == QEvent::Move) {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->isVisible())
            m_left.insert(window->property(KindProperty).toString(), window->pos());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sorabel
