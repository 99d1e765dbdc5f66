// The file layer on Windows; fileaccess.cpp is its POSIX side, with the same
// rules: only a disk file is opened, anything else is refused with its reason
// before a byte is read or written, and a write counts once it is on the disk.
#include "collection/fileaccess.h"
#include "collection/fileaccess_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace sorabel {

namespace {

using namespace filereason;

QString deviceReason()
{
    return QStringLiteral("装置（デバイス）の名前で、ファイルではありません。");
}

QString pipeReason()
{
    return QStringLiteral("名前付きパイプで、ファイルではありません。");
}

QString consoleReason()
{
    return QStringLiteral("コンソールまたは装置（デバイス）で、ファイルではありません。");
}

QString sharingReason()
{
    return QStringLiteral("ほかのプログラムがこのファイルを使用中です。");
}

// The names Windows keeps for its devices in every folder, whatever follows
// the first dot ("nul.txt", "COM1.dat") and however they are written.
bool isReservedName(const QString &path)
{
    QString name = QDir::fromNativeSeparators(path).section(QLatin1Char('/'), -1);
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        name = name.mid(colon + 1); // "C:nul"
    name = name.section(QLatin1Char('.'), 0, 0);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = name.toUpper();
    static const QStringList plain = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                      QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                      QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"),
                                      QStringLiteral("CLOCK$")};
    if (plain.contains(name))
        return true;
    return name.size() == 4 &&
           (name.startsWith(QLatin1String("COM")) || name.startsWith(QLatin1String("LPT"))) &&
           name.at(3) >= QLatin1Char('1') && name.at(3) <= QLatin1Char('9');
}

// Paths into the device namespace ("\\.\pipe\x", "\\.\COM1"), and "\\?\"
// paths that lead there rather than to a drive or a share.
bool isDevicePath(const QString &native, bool &pipe)
{
    pipe = native.startsWith(QLatin1String("\\\\.\\pipe\\"), Qt::CaseInsensitive) ||
           native.startsWith(QLatin1String("\\\\?\\pipe\\"), Qt::CaseInsensitive);
    if (pipe || native.startsWith(QLatin1String("\\\\.\\")))
        return true;
    if (!native.startsWith(QLatin1String("\\\\?\\")))
        return false;
    const QString rest = native.mid(4);
    const bool drive = rest.size() >= 3 && rest.at(0).isLetter() &&
                       rest.at(1) == QLatin1Char(':') && rest.at(2) == QLatin1Char('\\');
    return !drive && !rest.startsWith(QLatin1String("UNC\\"), Qt::CaseInsensitive);
}

// Why CreateFileW failed, from its error code.
QString openErrorReason(const QString &path, DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
        return missing(path);
    case ERROR_ACCESS_DENIED:
        return QFileInfo::exists(path) ? fileRefused() : folderRefused();
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return sharingReason();
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("書き込みのできないディスクにあります。");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull();
    case ERROR_FILENAME_EXCED_RANGE:
        return nameTooLong();
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return QStringLiteral("ファイル名に使えない文字が含まれています。");
    case ERROR_NOT_READY:
        return QStringLiteral("ドライブの準備ができていません。");
    default:
        return cannotOpen();
    }
}

HANDLE openHandle(const QString &native, DWORD access, DWORD disposition)
{
    // Others may read and write meanwhile, as they may on other systems.
    return CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

bool openCollectionFile(QFile &file, const QString &path, FileNeed need, QString &reason)
{
    if (path.isEmpty()) {
        reason = noName();
        return false;
    }
    // A device, a pipe or a folder is refused before it is opened: opening
    // a device or a pipe can have effects of its own. What was opened is
    // checked again, so a name replaced in between is caught as well.
    const QString native = QDir::toNativeSeparators(path);
    bool pipe = false;
    if (isDevicePath(native, pipe)) {
        reason = pipe ? pipeReason() : deviceReason();
        return false;
    }
    if (isReservedName(native)) {
        reason = deviceReason();
        return false;
    }
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(native.utf16()));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = folderNotFile();
        return false;
    }

    // A read-only attribute refuses writing to every user; it is honoured
    // here too where the file system would let an administrator write.
    const bool readOnlyAttribute =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_ACCESS_DENIED;
    if (!readOnlyAttribute) {
        handle = openHandle(native, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
        error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    bool readOnly = false;
    if (handle == INVALID_HANDLE_VALUE &&
        (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)) {
        handle = openHandle(native, GENERIC_READ, OPEN_EXISTING);
        if (handle != INVALID_HANDLE_VALUE)
            readOnly = true;
        else if (GetLastError() != ERROR_FILE_NOT_FOUND)
            error = GetLastError();
    }
    if (handle == INVALID_HANDLE_VALUE) {
        reason = openErrorReason(path, error);
        return false;
    }
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        reason = type == FILE_TYPE_PIPE ? pipeReason() : consoleReason();
        CloseHandle(handle);
        return false;
    }
    if (readOnly && need == FileNeed::Write) {
        const DWORD now = GetFileAttributesW(reinterpret_cast<const wchar_t *>(native.utf16()));
        reason = now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_READONLY) ? readOnlyFile()
                                                                                   : fileRefused();
        CloseHandle(handle);
        return false;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   (readOnly ? _O_RDONLY : _O_RDWR) | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        reason = cannotOpen();
        return false;
    }
    const QIODevice::OpenMode mode = readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    _close(fd);
    reason = cannotOpen();
    return false;
}

bool syncToStorage(QFile &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    if (FlushFileBuffers(handle))
        return true;
    errno = GetLastError() == ERROR_DISK_FULL ? ENOSPC : EIO;
    return false;
}

void ignoreFileSizeSignal()
{
    // Windows has no file-size limit signal: a write past what the disk or
    // the file system allows fails with an error of its own.
}

} // namespace sorabel
