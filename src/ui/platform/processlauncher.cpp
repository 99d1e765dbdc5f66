#include "ui/platform/processlauncher.h"

#include "about/helperprocess.h"

#include <QProcess>

namespace sorabel {

bool ProcessLauncher::startProgram(const QString &path)
{
    // The program and an empty argument list: the path is never split into
    // words nor handed to a shell.
    QProcess process;
    process.setProgram(path);
    process.setArguments(QStringList());
    startWithoutConsoleWindow(process);
    return process.startDetached();
}

} // namespace sorabel
