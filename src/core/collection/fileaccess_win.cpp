// The file layer on Windows; fileaccess_posix.cpp is its POSIX side, with the same
// rules: only a disk file is opened, anything else is refused with its reason
// before a byte is read or written, and a write counts once it is on the disk.
#include "collection/fileaccess.h"
#include "collection/fileaccess_p.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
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

const wchar_t *wide(const QString &native)
{
    return reinterpret_cast<const wchar_t *>(native.utf16());
}

// Waits, a little at a time, until the lock over the whole file is ours. A
// file system without locks (some network shares) is used as it is.
bool lockHandle(HANDLE handle, FileNeed need, int waitMs, QString &reason)
{
    const DWORD kind = need == FileNeed::Read ? 0 : LOCKFILE_EXCLUSIVE_LOCK;
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        OVERLAPPED whole = {};
        if (LockFileEx(handle, kind | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
            return true;
        if (waiting.elapsed() >= waitMs) {
            reason = inUse(int((waiting.elapsed() + 500) / 1000));
            return false;
        }
        QThread::msleep(20);
    }
}

// Puts an open handle on `file` for reading only or for reading and writing;
// the handle is the file's from then on, or closed.
bool openOnHandle(QFile &file, HANDLE handle, bool readOnly, QString &reason)
{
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

} // namespace

bool openCollectionFile(QFile &file, const QString &path, FileNeed need, QString &reason,
                        int waitMs)
{
    if (waitMs < 0)
        waitMs = fileLayerSeams().lockWaitMs;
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
        handle = openHandle(native, GENERIC_READ | GENERIC_WRITE,
                            need == FileNeed::Update ? OPEN_EXISTING : OPEN_ALWAYS);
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
    if (readOnly && need != FileNeed::Read) {
        const DWORD now = GetFileAttributesW(wide(native));
        reason = now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_READONLY) ? readOnlyFile()
                                                                                   : fileRefused();
        CloseHandle(handle);
        return false;
    }
    if (!lockHandle(handle, need, waitMs, reason)) {
        CloseHandle(handle);
        return false;
    }
    if (fileLayerSeams().afterLock)
        fileLayerSeams().afterLock(path);
    return openOnHandle(file, handle, readOnly, reason);
}

bool openListFile(QFile &file, const QString &path, QString &reason)
{
    if (path.isEmpty()) {
        reason = noName();
        return false;
    }
    // What is read: a disk file or a pipe, and for standard input the
    // console the list is typed or pasted in as well.
    auto refused = [&reason](HANDLE handle, bool input) {
        const DWORD type = GetFileType(handle);
        if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE)
            return false;
        DWORD consoleMode = 0;
        if (input && type == FILE_TYPE_CHAR && GetConsoleMode(handle, &consoleMode))
            return false;
        reason = type == FILE_TYPE_CHAR ? consoleReason() : notRegular();
        return true;
    };
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (path == QStringLiteral("-")) {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        if (input == nullptr || input == INVALID_HANDLE_VALUE) {
            reason = noStandardInput();
            return false;
        }
        if (refused(input, true))
            return false;
        if (!DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &handle, 0, FALSE,
                             DUPLICATE_SAME_ACCESS)) {
            reason = noStandardInput();
            return false;
        }
    } else {
        // A pipe is read; any other device, or a name Windows keeps for
        // one, is refused before it is opened.
        const QString native = QDir::toNativeSeparators(path);
        bool pipe = false;
        if ((isDevicePath(native, pipe) && !pipe) || isReservedName(native)) {
            reason = deviceReason();
            return false;
        }
        const DWORD attributes = GetFileAttributesW(wide(native));
        if (!pipe && attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            const bool inFolder = QFileInfo(QFileInfo(path).absolutePath()).isDir();
            reason = error == ERROR_FILE_NOT_FOUND && inFolder ? notFound()
                                                               : openErrorReason(path, error);
            return false;
        }
        if (!pipe && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            reason = folderNotFile();
            return false;
        }
        handle = CreateFileW(wide(native), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            reason = error == ERROR_ACCESS_DENIED ? readRefused() : openErrorReason(path, error);
            return false;
        }
        // What was opened is checked again: the name may have been replaced.
        if (refused(handle, false)) {
            CloseHandle(handle);
            return false;
        }
    }
    return openOnHandle(file, handle, true, reason);
}

// NTFS keeps its names in its own journal: a folder needs no flush.
bool syncFolderOf(const QString &path)
{
    Q_UNUSED(path);
    if (fileLayerSeams().flushed)
        fileLayerSeams().flushed("folder");
    return true;
}

bool syncToStorage(QFile &file)
{
    if (fileLayerSeams().flushed)
        fileLayerSeams().flushed("file");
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

qint64 nextData(QFile &, qint64 from)
{
    // The holes of a sparse file are read as zero bytes, which the records
    // skip as they would skip a hole.
    return from;
}

void ignoreFileSizeSignal()
{
    // Windows has no file-size limit signal: a write past what the disk or
    // the file system allows fails with an error of its own.
}

// Windows resolves its links itself and reports no loop of its own.
QString unreachableReason(const QString &)
{
    return QString();
}

bool sameFile(const QString &a, const QString &b)
{
    // A device or a pipe is never opened to ask: opening one can have
    // effects of its own.
    auto identify = [](const QString &path, BY_HANDLE_FILE_INFORMATION &information) {
        if (path == QStringLiteral("-")) {
            // Standard input redirected from a file.
            const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
            return input != INVALID_HANDLE_VALUE && input != nullptr &&
                   GetFileType(input) == FILE_TYPE_DISK &&
                   GetFileInformationByHandle(input, &information);
        }
        const QString native = QDir::toNativeSeparators(path);
        bool pipe = false;
        if (path.isEmpty() || isDevicePath(native, pipe) || isReservedName(native))
            return false;
        const HANDLE handle =
            CreateFileW(wide(native), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(handle, &information);
        CloseHandle(handle);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION first, second;
    return identify(a, first) && identify(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

} // namespace sorabel
