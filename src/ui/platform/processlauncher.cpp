#include "ui/platform/processlauncher.h"

#include <QProcess>

namespace sorabel {

bool ProcessLauncher::startProgram(const QString &path)
{
    // The program and an empty argument list: the path is never split into
    // words nor handed to a shell.
    return QProcess::startDetached(path, QStringList());
}

} // namespace sorabel
