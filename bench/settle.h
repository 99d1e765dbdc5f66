// Running the event loop of a window benchmark until nothing is left to do.
#pragma once

#include <QCoreApplication>
#include <QObject>

namespace sorabel::bench {

// Counts the events the application delivers while it settles, so that the
// event loop can be run until a pass delivers none.
class EventSettler : public QObject
{
public:
    EventSettler() { QCoreApplication::instance()->installEventFilter(this); }

    // Processes events until a pass delivers none: every pending layout,
    // update request and paint has been handled.
    void settle()
    {
        m_counting = true;
        do {
            m_events = 0;
            QCoreApplication::processEvents();
        } while (m_events > 0);
        m_counting = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        if (m_counting)
            ++m_events;
        return false;
    }

private:
    bool m_counting = false;
    int m_events = 0;
};

} // namespace sorabel::bench
