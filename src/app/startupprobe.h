// For the start-up benchmark: ends the run once a window has painted itself
// for the first time, when SORABEL_QUIT_WHEN_SHOWN is set, and prints
// "first-frame <ns>" (the steady clock's reading after that paint) on stdout.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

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
            // Runs once the whole window has been painted and flushed.
            QTimer::singleShot(0, qApp, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first-frame %lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace sorabel
