// For the start-up benchmark: ends the run once a window has painted itself
// for the first time, when SORABEL_QUIT_WHEN_SHOWN is set.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace sorabel {

class QuitWhenShown : public QObject
{
public:
    static void watch(QWidget &window)
    {
        if (qEnvironmentVariableIsSet("SORABEL_QUIT_WHEN_SHOWN"))
            window.installEventFilter(new QuitWhenShown(&window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace sorabel
