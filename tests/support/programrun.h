// The real program started as a process, as a script or a terminal without a
// graphical session starts it: no DISPLAY, no Wayland display, no
// QT_QPA_PLATFORM. The test target defines SORABEL_PROGRAM, its path.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace sorabel::fixture {

struct Run
{
    int status = -1; // the exit status; -1 when it did not end by itself
    QString out;
    QString err;
};

struct RunOptions
{
    QStringList environment;       // NAME=value entries added
    std::function<void()> inChild; // run in the child before the program starts (POSIX only)
    QString outputFile;            // standard output goes there when set
};

// Prepares `process` to start the program with `arguments`.
inline void prepareProgram(QProcess &process, const RunOptions &options = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString &entry : options.environment)
        environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(environment);
#ifdef Q_OS_UNIX
    if (options.inChild)
        process.setChildProcessModifier(options.inChild);
#else
    Q_ASSERT(!options.inChild); // Windows starts a program without a fork
#endif
    if (!options.outputFile.isEmpty())
        process.setStandardOutputFile(options.outputFile);
}

// A started process, waited for until it ends (killed after a minute, which
// leaves the status at -1), and what it said.
inline Run finishRun(QProcess &process)
{
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The program with these arguments, until it ends.
inline Run runProgram(const QStringList &arguments, const RunOptions &options = {})
{
    QProcess process;
    prepareProgram(process, options);
    process.start(QStringLiteral(SORABEL_PROGRAM), arguments);
    return finishRun(process);
}

} // namespace sorabel::fixture
