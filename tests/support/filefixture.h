// Collection files for tests: records written out by hand, whole files read
// back as bytes, and two ways to make the file system refuse: running as an
// unprivileged user (so that permissions apply also when the tests run as
// root) and a limit on the size of the files the process may write. Windows
// has neither: a read-only attribute holds for every user, and no limit
// exists on the size of a process's files (fileSizeLimits says whether the
// system has them).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace sorabel::fixture {

// The 255 bytes of a valid record, laid out here field by field: problem n,
// cell k holding the digit (k + n) mod 10 (0 stored as two spaces), no
// diagonal, difficulty 3, description "No.n".
inline QByteArray sampleRecord(int n)
{
    QByteArray bytes = QByteArray::number(n).leftJustified(5, ' ');
    for (int k = 0; k < 81; ++k) {
        const int digit = (k + n) % 10;
        bytes += digit == 0 ? QByteArray("  ") : QByteArray::number(digit) + ' ';
    }
    bytes += "0";
    bytes += "3 ";
    bytes += ("No." + QByteArray::number(n)).leftJustified(50, ' ');
    bytes += QByteArray(35, ' ');
    return bytes;
}

// The 255 bytes of problem n as a puzzle's import stores it: the given digit
// d of `line` (81 characters, "." empty) as "d ", an empty cell as two
// spaces, no diagonal, `difficulty`, the description's code page 932 bytes.
inline QByteArray puzzleRecord(int n, const QString &line, const QByteArray &description = {},
                               const QByteArray &difficulty = "3")
{
    QByteArray bytes = QByteArray::number(n).leftJustified(5, ' ');
    for (int k = 0; k < 81; ++k)
        bytes +=
            line.at(k) == QLatin1Char('.') ? QByteArray("  ") : line.mid(k, 1).toLatin1() + ' ';
    bytes += "0";
    bytes += difficulty.leftJustified(2, ' ');
    bytes += description.leftJustified(50, ' ');
    bytes += QByteArray(35, ' ');
    return bytes;
}

// Records 1..count of sampleRecord, one after the other.
inline QByteArray sampleRecords(int count)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += sampleRecord(n);
    return bytes;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The whole file; an empty array for a file that cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A temporary folder that every user may enter and write to, so that it can
// be used while Unprivileged is in effect.
struct OpenFolder
{
    QTemporaryDir dir;
    OpenFolder()
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther | QFileDevice::ExeOther);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

#ifdef Q_OS_WIN

constexpr bool fileSizeLimits = false;

// The read-only attribute refuses a write to every user, administrators too.
class Unprivileged
{
};

class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64) { qFatal("Windows has no limit on the size of files"); }
};

#else

constexpr bool fileSizeLimits = true;

// While it lives, the process runs as the user "nobody" if it ran as root:
// root passes every permission check, so refused access cannot be shown
// otherwise. Real and effective ids both change, so that access() agrees.
class Unprivileged
{
public:
    Unprivileged()
    {
        if (geteuid() == 0)
            m_dropped = setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0;
    }
    ~Unprivileged()
    {
        if (m_dropped && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            qFatal("cannot get the privileges back");
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

private:
    bool m_dropped = false;
};

// While it lives, no file of the process may grow past `bytes`: a write that
// crosses the limit stores only the bytes below it, the next one fails.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // fail the write instead of ending the process
        getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
};

#endif

} // namespace sorabel::fixture
