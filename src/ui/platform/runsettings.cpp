#include "ui/platform/runsettings.h"

#include <QDir>
#include <QSettings>

namespace sorabel {

RunSettings::RunSettings() : m_folder(QDir::tempPath() + QStringLiteral("/sorabel-settings-XXXXXX"))
{
    if (!m_folder.isValid()) {
        qWarning("no temporary folder for Qt's settings: %s", qPrintable(m_folder.errorString()));
        return;
    }
    // Both formats: Qt's own settings use the native one, which is a file off
    // Windows (on Windows the registry, which a path does not move).
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, m_folder.path());
}

} // namespace sorabel
