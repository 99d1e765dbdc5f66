// The file layer on POSIX systems with flock; fileaccess_win.cpp is its
// Windows side. CMake chooses between them by what the system has.
#include "collection/fileaccess.h"
#include "collection/fileaccess_p.h"

#include <QDir>
#include <QElapsedTimer>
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

// The gate in front of the lock, so that a writer is not starved by readers
// that keep arriving: a writer that waits holds a lock on one byte far past
// any end of file (an open file description lock, which flock does not
// see), and a reader takes the file's lock only while that byte is free. A
// writer lets the gate go for the moment of each try, so that it never
// stands in its own way where the file system makes flock of such locks.
constexpr off_t GateByte = off_t(1) << 62;

bool setGate(int fd, short type)
{
#ifdef F_OFD_SETLK
    struct flock gate = {};
    gate.l_type = type;
    gate.l_whence = SEEK_SET;
    gate.l_start = GateByte;
    gate.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &gate) == 0 || (errno != EAGAIN && errno != EACCES);
#else
    Q_UNUSED(fd);
    Q_UNUSED(type);
    return true;
#endif
}

// Waits, a little at a time, until the file's lock is ours. A file system
// without locks is used as it is.
bool lockDescriptor(int fd, FileNeed need, int waitMs, QString &reason)
{
    const bool reader = need == FileNeed::Read;
    bool gateHeld = false;
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        int result = -1;
        int error = EWOULDBLOCK;
        if (reader) {
            // Behind a writer that waits.
            if (setGate(fd, F_RDLCK)) {
                result = ::flock(fd, LOCK_SH | LOCK_NB);
                error = errno;
                setGate(fd, F_UNLCK);
            }
        } else {
            if (gateHeld)
                setGate(fd, F_UNLCK);
            result = ::flock(fd, LOCK_EX | LOCK_NB);
            error = errno;
            gateHeld = result != 0 && setGate(fd, F_WRLCK);
        }
        if (result == 0)
            return true;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK)
            return true; // ENOLCK, EOPNOTSUPP, EINVAL: no locks here
        if (waiting.elapsed() >= waitMs) {
            if (gateHeld)
                setGate(fd, F_UNLCK);
            reason = inUse(int((waiting.elapsed() + 500) / 1000));
            return false;
        }
        QThread::msleep(20);
    }
}

bool syncDescriptor(int fd)
{
    if (fileLayerSeams().flushed)
        fileLayerSeams().flushed("file");
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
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
        if (fileLayerSeams().opening)
            fileLayerSeams().opening(path);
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
        if (!lockDescriptor(fd, need, waitMs, reason)) {
            ::close(fd);
            return false;
        }
        if (fileLayerSeams().afterLock)
            fileLayerSeams().afterLock(path);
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

bool syncFolderOf(const QString &path)
{
    if (fileLayerSeams().flushed)
        fileLayerSeams().flushed("folder");
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    // A file system that cannot flush a folder keeps its names anyway.
    const bool synced = result == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return synced;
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
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool sameFile(const QString &a, const QString &b)
{
    auto status = [](const QString &path, struct stat &info) {
        return path == QStringLiteral("-")
                   ? ::fstat(STDIN_FILENO, &info) == 0
                   : ::stat(QFile::encodeName(path).constData(), &info) == 0;
    };
    struct stat first, second;
    return status(a, first) && status(b, second) && S_ISREG(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString unreachableReason(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ELOOP)
        return openFailureReason(path, ELOOP);
    return QString();
}

} // namespace sorabel
