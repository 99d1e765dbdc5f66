#include "collection/fileaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <csignal>

#ifdef Q_OS_UNIX
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace sorabel {

namespace {

const QString FolderNotFile = QStringLiteral("ファイルではなくフォルダです。");
const QString NotRegular = QStringLiteral("通常のファイルではありません。");
const QString ReadOnlyFile = QStringLiteral("読み取り専用のファイルです。");
const QString ReadOnlySystem = QStringLiteral("書き込みのできないファイルシステムにあります。");
const QString FileRefused = QStringLiteral("このファイルを開くことが許可されていません。");
const QString FolderRefused =
    QStringLiteral("このフォルダにファイルを作ることが許可されていません。");
const QString NoSpace = QStringLiteral("ディスクの空きが足りません。");

// How long an operation waits for another program to let go of the file.
constexpr int LockWaitSeconds = 30;

// Why a path that was not found cannot be created either: a folder on the
// way, or the folder a dangling link points into, is missing.
QString missingReason(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QFileInfo folder(QFileInfo(info.symLinkTarget()).absolutePath());
        if (!folder.isDir())
            return QStringLiteral("リンク先のフォルダ「%1」がありません。")
                .arg(shownPath(folder.filePath()));
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("フォルダ「%1」がありません。").arg(shownPath(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("「%1」はフォルダではありません。").arg(shownPath(folder.filePath()));
    return QStringLiteral("ファイルを作れませんでした。");
}

#ifdef Q_OS_UNIX

// Why something that is not a regular file is refused.
QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return FolderNotFile;
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ（FIFO）で、ファイルではありません。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("装置（デバイス）で、ファイルではありません。");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットで、ファイルではありません。");
    return NotRegular;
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
            reason = QStringLiteral("ほかのプログラムがこのファイルを使っています"
                                    "（%1秒待ちましたが、終わりませんでした）。")
                         .arg(LockWaitSeconds);
            return false;
        }
        QThread::msleep(20);
    }
}

// The path that a write through `path` reaches: every symbolic link of its
// last part followed (a dangling one to the file it would create).
QString linkTarget(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int step = 0; step < 40; ++step) {
        char target[PATH_MAX];
        const ssize_t length =
            ::readlink(QFile::encodeName(current).constData(), target, sizeof target);
        if (length <= 0 || length >= ssize_t(sizeof target))
            return current;
        const QString next = QFile::decodeName(QByteArray(target, int(length)));
        current = next.startsWith(QLatin1Char('/'))
                      ? next
                      : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
    }
    return current;
}

bool syncDescriptor(int fd)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

#endif

} // namespace

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString fileFailureMessage(const QString &head, const QString &path, const QString &reason)
{
    return QStringLiteral("%1\n\nファイル：%2\n理由：%3").arg(head, shownPath(path), reason);
}

QString openFailureReason(const QString &path, int error)
{
    switch (error) {
    case ELOOP:
        return QStringLiteral("シンボリックリンクが循環していて、ファイルにたどり着けません。");
    case EISDIR:
        return FolderNotFile;
    case ENOENT:
    case ENOTDIR:
        return missingReason(path);
    case EACCES:
    case EPERM:
        return QFileInfo::exists(path) ? FileRefused : FolderRefused;
    case EROFS:
        return ReadOnlySystem;
    case ENOSPC:
        return NoSpace;
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎて、もう開けません。"
                              "ほかのプログラムを閉じてから、もう一度試してください。");
    case ENOMEM:
        return QStringLiteral("メモリが足りません。");
    default:
        return QStringLiteral("ファイルを開けませんでした。");
    }
}

bool openCollectionFile(QFile &file, const QString &path, FileNeed need, QString &reason)
{
    if (path.isEmpty()) {
        reason = QStringLiteral("ファイル名がありません。");
        return false;
    }
#ifdef Q_OS_UNIX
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
            reason = writeError == EROFS ? ReadOnlySystem : ReadOnlyFile;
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
        reason = QStringLiteral("ファイルを開けませんでした。");
        return false;
    }
    reason = QStringLiteral("ほかのプログラムがこのファイルを置き換え続けていて、開けません。");
    return false;
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        reason = info.isDir() ? FolderNotFile : NotRegular;
        return false;
    }
    if (need == FileNeed::Update && !info.exists()) {
        reason = missingReason(path);
        return false;
    }
    file.setFileName(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return true;
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (need == FileNeed::Read)
            return true;
        file.close();
        reason = ReadOnlyFile;
        return false;
    }
    if (info.exists())
        reason = FileRefused;
    else if (!info.dir().exists())
        reason = missingReason(path);
    else
        reason = FolderRefused;
    return false;
#endif
}

bool syncToStorage(QFile &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
#if defined(Q_OS_UNIX)
    return syncDescriptor(fd);
#elif defined(Q_OS_WIN)
    return ::_commit(fd) == 0;
#else
    return file.flush();
#endif
}

qint64 nextData(QFile &file, qint64 from)
{
#if defined(Q_OS_UNIX) && defined(SEEK_DATA)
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
#ifdef Q_OS_UNIX
    struct stat first, second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#else
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() &&
           canonical.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

#ifdef Q_OS_UNIX

FileReplacement::~FileReplacement()
{
    m_file.close();
    if (!m_done && !m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
}

QString FileReplacement::obstacle(const QFile &old, const QString &path)
{
    struct stat status;
    if (::fstat(old.handle(), &status) != 0)
        return QStringLiteral("ファイルの情報を読み取れませんでした。");
    if (status.st_nlink > 1)
        return QStringLiteral("ほかの名前（ハードリンク）からも使われているファイルです。");
    if (status.st_uid != ::geteuid() && ::geteuid() != 0)
        return QStringLiteral("ほかのユーザーのファイルで、持ち主を変えずに置き換えられません。");
    const QString folder = QFileInfo(linkTarget(path)).absolutePath();
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("フォルダにファイルを作ることが許可されていません。");
    return QString();
}

bool FileReplacement::create(const QString &path, const QFile &old, QString &reason, bool &obstacle)
{
    obstacle = false;
    m_target = linkTarget(path);
    m_replace = old.isOpen();
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    // Without a name until it is put in place, where the file system allows
    // that, so that nothing is left behind when the program is killed.
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    int error = errno;
    if (fd < 0 && (error == EOPNOTSUPP || error == EISDIR || error == EINVAL)) {
        QByteArray name =
            folder + "/." + QFile::encodeName(QFileInfo(m_target).fileName()) + ".sorabel-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        error = errno;
        if (fd >= 0) {
            m_temporary = QFile::decodeName(name);
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
        }
    }
    if (fd < 0) {
        obstacle = error == EACCES || error == EPERM;
        reason = error == EACCES || error == EPERM ? FolderRefused
                 : error == EROFS                  ? ReadOnlySystem
                                                   : openFailureReason(m_target, error);
        return false;
    }
    if (m_replace) {
        struct stat status;
        if (::fstat(old.handle(), &status) != 0 || ::fchmod(fd, status.st_mode & 07777) != 0 ||
            ((status.st_uid != ::geteuid() || status.st_gid != ::getegid()) &&
             ::fchown(fd, status.st_uid, status.st_gid) != 0)) {
            obstacle = true;
            reason = QStringLiteral("ファイルの持ち主か許可を、置き換えるファイルに写せません。");
            ::close(fd);
            return false;
        }
    }
    if (!m_file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = QStringLiteral("ファイルを作れませんでした。");
        return false;
    }
    return true;
}

FileReplacement::Put FileReplacement::put(QString &reason)
{
    const QByteArray target = QFile::encodeName(m_target);
    auto failed = [&](int error) {
        reason = error == ENOSPC ? NoSpace
                 : error == EROFS
                     ? ReadOnlySystem
                     : QStringLiteral("新しいファイルを元のファイルと置き換えられませんでした。");
        // A rename refused by the file system (a file mounted on its own, a
        // link across file systems, a folder that forbids it): writing in
        // place is left.
        const bool refused = error == EBUSY || error == EXDEV || error == EPERM ||
                             error == EACCES || error == EMLINK;
        return refused ? Put::Refused : Put::Failed;
    };
    if (m_temporary.isEmpty()) {
        // The unnamed file gets its name through /proc, where a link to it
        // can be made without privileges.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.handle());
        if (!m_replace) {
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(),
                         AT_SYMLINK_FOLLOW) != 0)
                return errno == EEXIST ? Put::Exists : failed(errno);
        } else {
            QByteArray name;
            for (int attempt = 0;; ++attempt) {
                name = QFile::encodeName(QFileInfo(m_target).absolutePath()) + "/." +
                       QFile::encodeName(QFileInfo(m_target).fileName()) + ".sorabel-" +
                       QByteArray::number(QRandomGenerator::global()->generate(), 36);
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(),
                             AT_SYMLINK_FOLLOW) == 0)
                    break;
                if (errno != EEXIST || attempt > 20)
                    return failed(errno);
            }
            m_temporary = QFile::decodeName(name);
            if (::rename(name.constData(), target.constData()) != 0)
                return failed(errno);
        }
    } else {
        const QByteArray name = QFile::encodeName(m_temporary);
        if (m_replace) {
            if (::rename(name.constData(), target.constData()) != 0)
                return failed(errno);
        } else {
            // A new name: never over a file that appeared meanwhile.
            if (::syscall(SYS_renameat2, AT_FDCWD, name.constData(), AT_FDCWD, target.constData(),
                          1 /* RENAME_NOREPLACE */) != 0) {
                if (errno == EEXIST)
                    return Put::Exists;
                if (errno != EINVAL && errno != ENOSYS)
                    return failed(errno);
                if (::link(name.constData(), target.constData()) == 0) {
                    ::unlink(name.constData());
                } else if (errno == EEXIST) {
                    return Put::Exists;
                } else if (errno != EPERM && errno != EOPNOTSUPP) {
                    return failed(errno);
                } else {
                    // A file system without links: a rename, once no file
                    // has the name (another program could take it between).
                    struct stat status;
                    if (::lstat(target.constData(), &status) == 0)
                        return Put::Exists;
                    if (::rename(name.constData(), target.constData()) != 0)
                        return failed(errno);
                }
            }
        }
    }
    m_done = true;
    // The new name reaches the disk with its folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && (syncDescriptor(fd) || errno == EINVAL || errno == EROFS);
    if (fd >= 0)
        ::close(fd);
    if (!synced) {
        reason = QStringLiteral("フォルダをディスクに書き出せませんでした。");
        return Put::NotFlushed;
    }
    return Put::Done;
}

#else

FileReplacement::~FileReplacement() = default;

QString FileReplacement::obstacle(const QFile &, const QString &)
{
    return QStringLiteral("このシステムでは置き換えられません。");
}

bool FileReplacement::create(const QString &, const QFile &, QString &reason, bool &obstacle)
{
    obstacle = true;
    reason = QStringLiteral("このシステムでは置き換えられません。");
    return false;
}

FileReplacement::Put FileReplacement::put(QString &reason)
{
    reason = QStringLiteral("このシステムでは置き換えられません。");
    return Put::Failed;
}

#endif

} // namespace sorabel
