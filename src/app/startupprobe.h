// For the start-up benchmark: when SORABEL_QUIT_WHEN_SHOWN is set, prints the
// steady clock's reading (in ns, on stdout) at two moments and then ends the
// run: "first-frame <ns>" once the window has painted and shown its first
// frame, and "all-built <ns>" once every control of it is built. A window
// that builds part of itself after its first frame says so through a
// property `toolsBuilt` with a notify signal; for any other window both
// moments are the same.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaProperty>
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
            QTimer::singleShot(0, this, [this, watched] {
                stamp("first-frame");
                const QMetaObject *meta = watched->metaObject();
                const QMetaProperty built = meta->property(meta->indexOfProperty("toolsBuilt"));
                if (!built.isValid() || built.read(watched).toBool()) {
                    allBuilt();
                    return;
                }
                // Stamped from the event loop, as the first frame is.
                auto *later = new QTimer(this);
                later->setSingleShot(true);
                later->setInterval(0);
                connect(later, &QTimer::timeout, this, &QuitWhenShown::allBuilt);
                const QMetaObject &timer = QTimer::staticMetaObject;
                connect(watched, built.notifySignal(), later,
                        timer.method(timer.indexOfMethod("start()")));
            });
        }
        return false;
    }

private:
    using QObject::QObject;

    static void stamp(const char *moment)
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%s %lld\n", moment,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
    }

    void allBuilt()
    {
        stamp("all-built");
        QCoreApplication::quit();
    }
};

} // namespace sorabel
