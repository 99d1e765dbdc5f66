// The file layer on POSIX systems; fileaccess_win.cpp is its Windows side.
#include "collection/fileaccess.h"
#include "collection/fileaccess_p.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabel {

namespace {

using namespace filereason;

// Why something that is not a regular file is refused.
QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return folderNotFile();
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ（FIFO）で、ファイルではありません。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("装置（デバイス）で、ファイルではありません。");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットで、ファイルではありません。");
    return notRegular();
}

// Why open() failed, from its error code.
QString openErrorReason(const QString &path, int error)
{
    switch (error) {
    case ELOOP:
        return QStringLiteral("シンボリックリンクが循環していて、ファイルにたどり着けません。");
    case EISDIR:
        return folderNotFile();
    case ENOENT:
    case ENOTDIR:
        return missing(path);
    case EACCES:
    case EPERM:
        return QFileInfo::exists(path) ? fileRefused() : folderRefused();
    case EROFS:
        return QStringLiteral("書き込みのできないファイルシステムにあります。");
    case ENOSPC:
        return diskFull();
    case ENAMETOOLONG:
        return nameTooLong();
    default:
        return cannotOpen();
    }
}

int openRetrying(const QByteArray &path, int flags)
{
    int fd;
    do
        fd = ::open(path.constData(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

bool openCollectionFile(QFile &file, const QString &path, FileNeed need, QString &reason)
{
    if (path.isEmpty()) {
        reason = noName();
        return false;
    }
    // A pipe, a device or a folder is refused before it is opened: opening a
    // device can have effects of its own. The check is made again on what
    // was opened, so a name replaced in between is caught as well; the open
    // itself never waits for the other end of a pipe.
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::stat(native.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        reason = kindReason(status.st_mode);
        return false;
    }
    constexpr int Flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = openRetrying(native, O_RDWR | O_CREAT | Flags);
    int error = errno;
    bool readOnly = false;
    if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY)) {
        fd = openRetrying(native, O_RDONLY | Flags);
        if (fd >= 0)
            readOnly = true;
        else if (errno != ENOENT)
            error = errno;
    }
    if (fd < 0) {
        reason = openErrorReason(path, error);
        return false;
    }
    if (::fstat(fd, &status) != 0) {
        reason = openErrorReason(path, errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = kindReason(status.st_mode);
        ::close(fd);
        return false;
    }
    if (readOnly && need == FileNeed::Write) {
        reason = readOnlyFile();
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const QIODevice::OpenMode mode = readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    reason = cannotOpen();
    return false;
}

bool syncToStorage(QFile &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace sorabel
