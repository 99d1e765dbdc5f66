// The file layer on POSIX systems; fileaccess_win.cpp is its Windows side.
#include "collection/fileaccess.h"
#include "collection/fileaccess_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabel {

namespace {

using namespace filereason;

// How long an operation waits for another program to let go of the file.
constexpr int LockWaitSeconds = 30;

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

int openRetrying(const QByteArray &path, int flags)
{
    int fd;
    do
        fd = ::open(path.constData(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Waits, a little at a time, until the file's lock is ours. A file system
// without locks is used as it is.
bool lockDescriptor(int fd, FileNeed need, QString &reason)
{
    const int kind = need == FileNeed::Read ? LOCK_SH : LOCK_EX;
    for (int waited = 0;; waited += 20) {
        if (::flock(fd, kind | LOCK_NB) == 0)
            return true;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK)
            return true; // ENOLCK, EOPNOTSUPP, EINVAL: no locks here
        if (waited >= LockWaitSeconds * 1000) {
            reason = inUse(LockWaitSeconds);
            return false;
        }
        QThread::msleep(20);
    }
}

bool syncDescriptor(int fd)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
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
    constexpr int Flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int create = need == FileNeed::Update ? 0 : O_CREAT;
    // Another program may replace the file while this one waits for the
    // lock: the lock is then on a file that no name leads to any more, and
    // the name is opened again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct stat status;
        if (::stat(native.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
            reason = kindReason(status.st_mode);
            return false;
        }
        int fd = openRetrying(native, O_RDWR | create | Flags);
        int error = errno;
        int writeError = 0;
        if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY)) {
            writeError = error;
            fd = openRetrying(native, O_RDONLY | Flags);
            if (fd < 0 && errno != ENOENT)
                error = errno;
        }
        if (fd < 0) {
            reason = openFailureReason(path, error);
            return false;
        }
        if (::fstat(fd, &status) != 0) {
            reason = openFailureReason(path, errno);
            ::close(fd);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            reason = kindReason(status.st_mode);
            ::close(fd);
            return false;
        }
        if (writeError != 0 && need != FileNeed::Read) {
            reason = writeError == EROFS ? readOnlySystem() : readOnlyFile();
            ::close(fd);
            return false;
        }
        if (!lockDescriptor(fd, need, reason)) {
            ::close(fd);
            return false;
        }
        struct stat named;
        if (::stat(native.constData(), &named) != 0 || named.st_dev != status.st_dev ||
            named.st_ino != status.st_ino) {
            ::close(fd);
            continue;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const QIODevice::OpenMode mode =
            writeError != 0 ? QIODevice::ReadOnly : QIODevice::ReadWrite;
        if (file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
        reason = cannotOpen();
        return false;
    }
    reason = QStringLiteral("ほかのプログラムがこのファイルを置き換え続けていて、開けません。");
    return false;
}

bool openListFile(QFile &file, const QString &path, QString &reason)
{
    if (path.isEmpty()) {
        reason = noName();
        return false;
    }
    const bool standardInput = path == QStringLiteral("-");
    auto refused = [&reason](const struct stat &status, bool input) {
        const mode_t mode = status.st_mode;
        if (S_ISREG(mode) || S_ISFIFO(mode))
            return false;
        // Standard input may be the terminal the list is typed or pasted in.
        if (input && S_ISCHR(mode) && ::isatty(STDIN_FILENO))
            return false;
        reason = kindReason(mode);
        return true;
    };
    struct stat status;
    int fd = -1;
    if (standardInput) {
        if (::fstat(STDIN_FILENO, &status) != 0) {
            reason = noStandardInput();
            return false;
        }
        if (refused(status, true))
            return false;
        fd = ::dup(STDIN_FILENO);
    } else {
        const QByteArray native = QFile::encodeName(path);
        if (::stat(native.constData(), &status) != 0) {
            const int error = errno;
            const bool inFolder = QFileInfo(QFileInfo(path).absolutePath()).isDir();
            reason = error == ENOENT && inFolder ? notFound() : openFailureReason(path, error);
            return false;
        }
        if (refused(status, false))
            return false;
        fd = openRetrying(native, O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            reason =
                error == EACCES || error == EPERM ? readRefused() : openFailureReason(path, error);
            return false;
        }
        // What was opened is checked again: the name may have been replaced.
        if (::fstat(fd, &status) != 0 || refused(status, false)) {
            if (reason.isEmpty())
                reason = openFailureReason(path, errno);
            ::close(fd);
            return false;
        }
    }
    if (fd < 0 ||
        !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        reason = cannotOpen();
        return false;
    }
    return true;
}

bool syncToStorage(QFile &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    return syncDescriptor(fd);
}

qint64 nextData(QFile &file, qint64 from)
{
#ifdef SEEK_DATA
    const off_t data = ::lseek(file.handle(), off_t(from), SEEK_DATA);
    if (data >= 0)
        return qint64(data);
    if (errno == ENXIO)
        return qMax(from, file.size());
#else
    Q_UNUSED(file);
#endif
    return from;
}

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    // The setting holds for the whole process; an oversized write then returns EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first, second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace sorabel
