// GeneratorProcess: one run of the puzzle generator as a separate program,
// without blocking the window. Its output is gathered as it comes; the run
// is stopped when it takes longer than its time limit or writes more than
// one puzzle could need. The program is started by its path with a list of
// arguments, never through a shell.
#pragma once

#include "board/newpuzzle.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

namespace sorabel {

class GeneratorProcess : public QObject
{
    Q_OBJECT
public:
    explicit GeneratorProcess(QObject *parent = nullptr);
    // A run still going is stopped, and reports nothing.
    ~GeneratorProcess() override;

    bool busy() const { return m_busy; }
    // The time limit, GeneratorTimeoutMs unless a test shortens it.
    void setTimeout(int milliseconds) { m_timer.setInterval(milliseconds); }

    // Starts `program`; finished() follows once, from the event loop, also
    // when it cannot be started. Ignored while a run is going.
    void start(const QString &program, const QStringList &arguments);

signals:
    void finished(const sorabel::GeneratorResult &result);

private:
    void stop(GeneratorResult::Outcome outcome);
    void report(GeneratorResult result);

    QProcess m_process;
    QTimer m_timer;
    GeneratorResult m_result;
    bool m_busy = false;
};

} // namespace sorabel
