// Fuzz target for writing collection files with the system failing under the
// write: a short write, a write that fails, a flush to the disk that fails,
// a cut (truncate) that fails, a close that fails, each at a moment the input
// picks, for the write of one record in place (with its undo) and for the
// import's whole new file. Whatever fails, an operation that reports success
// leaves exactly the new file, one that reports failure leaves the old file
// byte for byte (unless its message says the undo itself failed), at the
// latest once the next open has put it back from the rollback journal, and
// nothing is left beside the file.
//   scripts/fuzz.sh [seconds]   (builds with clang and runs every target)
#include "collection/problemrecord.h"
#include "collection/recordappend.h"
#include "collection/recordfile.h"
#include "seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/syscall.h>
#include <unistd.h>

using namespace sorabel;

namespace {

// The failures planned for the next operation, counted in calls on the
// scratch folder's files.
struct Plan
{
    bool armed = false;
    int writeCall = -1;      // the write call that goes wrong
    bool shortWrite = false; // it stores part of its bytes, the next call fails
    int syncFailures = 0;    // fsync calls that fail from the first
    int truncateFailures = 0;
    int closeFailures = 0;
    int writes = 0;
    bool failNextWrite = false;
} plan;

const QString &folder()
{
    static const QString path = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        const QString name = QStringLiteral("%1/sorabel-fuzz-write-%2").arg(base).arg(::getpid());
        QDir().mkpath(name);
        std::atexit([] { QDir(folder()).removeRecursively(); });
        return name;
    }();
    return path;
}

// Whether the descriptor is a file of the scratch folder (also one that has
// no name yet).
bool inFolder(int fd)
{
    if (!plan.armed || fd < 3)
        return false;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    const QByteArray prefix = QFile::encodeName(folder()) + '/';
    return std::strncmp(target, prefix.constData(), size_t(prefix.size())) == 0;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Recorded : public MessageSink
{
public:
    QStringList shown;
    void showMessage(const QString &text) override { shown << text; }
};

// Record n as its bytes: a number, cells, no diagonal, a description.
QByteArray sampleRecord(int n, char fill)
{
    QByteArray bytes = QByteArray::number(n).leftJustified(5, ' ', true);
    for (int k = 0; k < 81; ++k)
        bytes += (k + n) % 3 ? QByteArray("  ") : QByteArray(1, char('1' + (k + n) % 9)) + ' ';
    bytes += "03 ";
    bytes += QByteArray(50, fill);
    bytes += QByteArray(35, ' ');
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    if (inFolder(fd)) {
        const int call = plan.writes++;
        if (plan.failNextWrite) {
            plan.failNextWrite = false;
            errno = ENOSPC;
            return -1;
        }
        if (call == plan.writeCall) {
            if (plan.shortWrite && size > 1) {
                plan.failNextWrite = true;
                return ::syscall(SYS_write, fd, data, size / 2);
            }
            errno = EIO;
            return -1;
        }
    }
    return ::syscall(SYS_write, fd, data, size);
}

extern "C" int fsync(int fd)
{
    if (plan.syncFailures > 0 && inFolder(fd)) {
        --plan.syncFailures;
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int ftruncate(int fd, off_t length)
{
    if (plan.truncateFailures > 0 && inFolder(fd)) {
        --plan.truncateFailures;
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_ftruncate, fd, length));
}

extern "C" int ftruncate64(int fd, off_t length)
{
    return ftruncate(fd, length);
}

extern "C" int close(int fd)
{
    const bool fail = plan.closeFailures > 0 && inFolder(fd);
    const int result = int(::syscall(SYS_close, fd));
    if (fail) {
        --plan.closeFailures;
        errno = EIO;
        return -1;
    }
    return result;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    const int operation = data[0] % 3; // WriteRecord, WriteNewRecord, AppendRecords
    const int n = 1 + data[1] % 24;
    const int records = data[2] % 17;                       // whole records before
    const int piece = data[3] % 5 == 0 ? data[3] % 200 : 0; // a torn piece after them
    const bool exists = data[4] % 8 != 0;

    const QString path = folder() + QStringLiteral("/problems.dat");
    QFile::remove(path);
    QByteArray old;
    for (int i = 1; i <= records; ++i)
        old += sampleRecord(i, 'a');
    old += sampleRecord(records + 1, 'p').left(piece);
    if (exists) {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    } else {
        old.clear();
    }

    plan = Plan();
    plan.writeCall = data[5] % 4 == 0 ? -1 : data[5] % 4 - 1;
    plan.shortWrite = data[5] & 0x80;
    plan.syncFailures = data[6] % 4 == 3 ? 2 : data[6] % 4 == 2 ? 1 : 0;
    plan.truncateFailures = (data[6] >> 2) % 3 == 2 ? 1 : 0;
    plan.closeFailures = (data[6] >> 4) % 4 == 3 ? 1 : 0;

    Recorded messages;
    QByteArray expected = old;
    bool stored = false;
    const char fill = char('A' + data[7] % 26);
    plan.armed = true;
    if (operation < 2) {
        const QByteArray bytes = sampleRecord(n, fill);
        const ProblemRecord record = parseRecord(bytes);
        const qint64 offset = qint64(n - 1) * RecordSize;
        if (expected.size() < offset)
            expected.append(QByteArray(offset - expected.size(), '\0'));
        expected.replace(offset, RecordSize, bytes);
        if (operation == 0) {
            stored = WriteRecord(path, n, record, messages);
        } else {
            int next = 0;
            const NewRecord outcome = WriteNewRecord(path, n, record, next, messages);
            if (outcome == NewRecord::Taken) {
                check(n <= old.size() / RecordSize && next == old.size() / RecordSize + 1);
                expected = old;
            }
            stored = outcome != NewRecord::Failed;
        }
    } else {
        const int count = 1 + data[1] % 6;
        const int first = int(old.size() / RecordSize) + 1;
        QByteArray added;
        for (int i = 0; i < count; ++i)
            added += sampleRecord(first + i, fill);
        expected = old.left(qsizetype(first - 1) * RecordSize) + added;
        QByteArray unnumbered = added;
        for (int i = 0; i < count; ++i)
            unnumbered.replace(i * RecordSize, 5, "1    ");
        const std::optional<int> got = AppendRecords(path, unnumbered, messages);
        check(!got || *got == first);
        stored = got.has_value();
    }
    plan.armed = false;

    const QString said = messages.shown.join(QLatin1Char('\n'));
    // A rollback journal that could not be removed after a stored write is
    // told; the next open would put the file back, as the message says.
    const bool journalKept = said.contains(QStringLiteral("を消せませんでした"));
    if (stored)
        check(readAll(path) == expected);
    // The next open puts back what a write cut off left, from its journal.
    if (QFile::exists(path) && !journalKept) {
        Recorded again;
        CountRecords(path, again);
    }
    const QByteArray now = readAll(path);
    if (stored) {
        if (!journalKept)
            check(now == expected);
    } else {
        check(!messages.shown.isEmpty());
        if (!said.contains(QStringLiteral("一部が書き換わったおそれ")) && !journalKept)
            check(now == old && QFile::exists(path) == (exists || operation < 2));
    }
    if (journalKept)
        return 0;
    // Nothing beside the file.
    const QStringList left = QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    check(left.isEmpty() || left == QStringList{QStringLiteral("problems.dat")});
    return 0;
}
