#include "ui/platform/generatorprocess.h"

#include "about/helperprocess.h"

namespace sorabel {

GeneratorProcess::GeneratorProcess(QObject *parent) : QObject(parent)
{
    startWithoutConsoleWindow(m_process); // qqwing.exe is a console program
    m_timer.setSingleShot(true);
    m_timer.setInterval(GeneratorTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { stop(GeneratorResult::Outcome::TimedOut); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] {
        m_result.output += m_process.readAllStandardOutput();
        if (m_result.output.size() > GeneratorOutputLimit)
            stop(GeneratorResult::Outcome::TooMuchOutput);
    });
    connect(&m_process, &QProcess::readyReadStandardError, this, [this] {
        // Only the start of it is ever shown.
        if (m_result.errors.size() < GeneratorOutputLimit)
            m_result.errors += m_process.readAllStandardError();
        else
            m_process.readAllStandardError();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && m_busy) {
            GeneratorResult result;
            result.outcome = GeneratorResult::Outcome::NotStarted;
            result.reason = m_process.errorString();
            report(result);
        }
    });
    connect(&m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                if (!m_busy)
                    return;
                m_result.output += m_process.readAllStandardOutput();
                m_result.errors += m_process.readAllStandardError();
                m_result.exitCode = exitCode;
                if (status == QProcess::CrashExit)
                    m_result.outcome = GeneratorResult::Outcome::Crashed;
                report(m_result);
            });
}

GeneratorProcess::~GeneratorProcess()
{
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void GeneratorProcess::start(const QString &program, const QStringList &arguments)
{
    if (m_busy)
        return;
    m_busy = true;
    m_result = {};
    // Nothing is read from it: a generator that asks for input gets none.
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(program, arguments, QIODevice::ReadOnly);
    if (m_busy)
        m_timer.start();
}

void GeneratorProcess::stop(GeneratorResult::Outcome outcome)
{
    if (!m_busy)
        return;
    GeneratorResult result = m_result;
    result.outcome = outcome;
    // Reported first: the kill's own end then finds the run over. Waited
    // for (a kill ends a process at once), so that the next run can start.
    report(result);
    m_process.kill();
    m_process.waitForFinished(1000);
}

void GeneratorProcess::report(GeneratorResult result)
{
    m_busy = false;
    m_timer.stop();
    // From the event loop, whichever signal ended the run.
    QMetaObject::invokeMethod(
        this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}

} // namespace sorabel
