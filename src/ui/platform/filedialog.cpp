#include "ui/platform/filedialog.h"

#include "ui/platform/dialogreturn.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace sorabel {

namespace {

const QString Organization = QStringLiteral("QtProject");
const QString Record = QStringLiteral("FileDialog");

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
// The keys QSettings makes for the organization, innermost first.
const wchar_t *const StoreKeys[] = {L"Software\\QtProject\\OrganizationDefaults",
                                    L"Software\\QtProject"};

bool storeExists(const QSettings &)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, StoreKeys[0], 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Removes each key that holds neither values nor keys.
void removeEmptyStore(QSettings &)
{
    for (const wchar_t *path : StoreKeys) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return;
        DWORD keys = 0;
        DWORD values = 0;
        const bool empty =
            RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
            keys == 0 && values == 0;
        RegCloseKey(key);
        if (!empty || RegDeleteKeyW(HKEY_CURRENT_USER, path) != ERROR_SUCCESS)
            return;
    }
}
#else
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;

bool storeExists(const QSettings &settings)
{
    return QFileInfo::exists(settings.fileName());
}

void removeEmptyStore(QSettings &settings)
{
    if (settings.allKeys().isEmpty())
        QFile::remove(settings.fileName());
}
#endif

} // namespace

QString startingFolder(const QString &proposed, const QString &programFolder,
                       const QString &documents)
{
    const bool own = QDir::cleanPath(QFileInfo(proposed).absoluteFilePath())
                         .compare(QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath()),
                                  FileNameCase) == 0;
    return own && !documents.isEmpty() ? documents : proposed;
}

FileDialogRecordKept::FileDialogRecordKept()
{
    QSettings settings(QSettings::UserScope, Organization);
    m_hadStore = storeExists(settings);
    settings.beginGroup(Record);
    const QStringList keys = settings.allKeys();
    m_hadRecord = !keys.isEmpty();
    for (const QString &key : keys)
        m_record.insert(key, settings.value(key));
}

FileDialogRecordKept::~FileDialogRecordKept()
{
    QSettings settings(QSettings::UserScope, Organization);
    settings.remove(Record);
    if (m_hadRecord) {
        settings.beginGroup(Record);
        for (auto value = m_record.cbegin(); value != m_record.cend(); ++value)
            settings.setValue(value.key(), value.value());
        settings.endGroup();
    }
    settings.sync();
    if (!m_hadStore)
        removeEmptyStore(settings);
}

QString FileDialog::chooseFile()
{
    const DialogReturn back;
    const FileDialogRecordKept kept; // outlives the dialog, which writes on closing
    QFileDialog dialog(back.window());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a name that does not exist yet may be typed
    dialog.setDirectory(
        startingFolder(dialog.directory().absolutePath(), QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace sorabel
