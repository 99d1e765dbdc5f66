// The replacement of a whole collection file by its new version (see
// FileReplacement in fileaccess.h) where the system has what it takes, as
// CMake checks: a file without a name in the same folder (O_TMPFILE, given
// a name through /proc/self/fd), or a hidden temporary one where the file
// system has none, renamed over the old file or linked under the new name
// (renameat2 with RENAME_NOREPLACE), then the folder flushed; the access
// control list attribute tells a file whose rights a copy would not keep.
#include "collection/fileaccess.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sorabel {

namespace {

const QString FolderRefused =
    QStringLiteral("このフォルダにファイルを作ることが許可されていません。");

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

} // namespace

FileReplacement::~FileReplacement()
{
    m_file.close();
    if (!m_done && !m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
}

bool FileReplacement::replaces()
{
    return true;
}

QString FileReplacement::obstacle(const QFile &old, const QString &path)
{
    struct stat status;
    if (::fstat(old.handle(), &status) != 0)
        return QStringLiteral("ファイルの情報を読み取れませんでした。");
    if (status.st_nlink > 1)
        return QStringLiteral("ほかの名前（ハードリンク）からも使われているファイルです。");
    // Access control lists are not copied: such a file keeps them in place.
    if (::fgetxattr(old.handle(), "system.posix_acl_access", nullptr, 0) >= 0)
        return QStringLiteral("アクセス制御リスト（ACL）のあるファイルです。");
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
        reason = obstacle ? FolderRefused : openFailureReason(m_target, error);
        return false;
    }
    if (m_replace) {
        struct stat status;
        // The owner first: a change of owner clears some permission bits.
        if (::fstat(old.handle(), &status) != 0 ||
            ((status.st_uid != ::geteuid() || status.st_gid != ::getegid()) &&
             ::fchown(fd, status.st_uid, status.st_gid) != 0) ||
            ::fchmod(fd, status.st_mode & 07777) != 0) {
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
        reason = error == ENOSPC || error == EROFS
                     ? openFailureReason(m_target, error)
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
    if (!syncFolderOf(m_target)) {
        reason = QStringLiteral("フォルダをディスクに書き出せませんでした。");
        return Put::NotFlushed;
    }
    return Put::Done;
}

} // namespace sorabel
