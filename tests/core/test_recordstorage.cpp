// Where a written record goes: a full disk (a small tmpfs of our own, mounted
// in a private mount namespace), a flush to storage that fails, and a
// file-size limit in a process that ignores the signal as the program does at
// start-up. A failed write leaves the file byte for byte as it was.
#include "collection/boardrecord.h"
#include "collection/fileaccess.h"
#include "collection/journal.h"
#include "collection/recordappend.h"
#include "collection/recordfile.h"
#include "filefixture.h"
#include "lists/listexport.h"
#include "lists/listimport.h"
#include "recordingmessages.h"

#include <QTest>

#include <QThread>

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Every fsync() of this process comes here: it counts the calls of the data's
// flushes (not a folder's nor the rollback journal's), notes what
// was flushed, and fails the next `syncFailures` calls with EIO, as a
// storage device that cannot write does.
int syncCalls = 0;
int syncFailures = 0;
QString syncedPath;
qint64 syncedSize = -1;
// The next `truncateFailures` ftruncate() calls and `closeFailures` close()
// calls on a collection file (".dat") fail with EIO; a failing close closes.
int truncateFailures = 0;
int closeFailures = 0;
// While set, the code-page converter cannot be opened, as on a system
// without it.
bool noConverter = false;

bool onCollectionFile(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd))
        .endsWith(QLatin1String(".dat"));
}

} // namespace

extern "C" int ftruncate(int fd, off_t length)
{
    if (truncateFailures > 0 && onCollectionFile(fd)) {
        --truncateFailures;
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
    const bool fail = closeFailures > 0 && onCollectionFile(fd);
    const int result = int(::syscall(SYS_close, fd));
    if (fail) {
        --closeFailures;
        errno = EIO;
        return -1;
    }
    return result;
}

extern "C" iconv_t iconv_open(const char *to, const char *from)
{
    if (noConverter) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    using Open = iconv_t (*)(const char *, const char *);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "iconv_open"));
    return real(to, from);
}

extern "C" int fsync(int fd)
{
    // The rollback journal and the folders are flushed as well; only the
    // data's flushes are counted and failed here.
    struct stat kind;
    if ((::fstat(fd, &kind) == 0 && S_ISDIR(kind.st_mode)) ||
        QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd))
            .endsWith(QLatin1String(".sorabel-journal")))
        return int(::syscall(SYS_fsync, fd));
    ++syncCalls;
    syncedPath = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    struct stat status;
    syncedSize = ::fstat(fd, &status) == 0 ? qint64(status.st_size) : -1;
    if (syncFailures > 0) {
        --syncFailures;
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

bool writeText(const char *path, const QByteArray &text)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A mount namespace of this process alone, so that a mount made in it
// disappears with the process: directly as root, else as the same user in a
// user namespace of its own, where the kernel allows that.
bool privateMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const QByteArray uid = QByteArray::number(::getuid());
        const QByteArray gid = QByteArray::number(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !writeText("/proc/self/setgroups", "deny") ||
            !writeText("/proc/self/uid_map", uid + ' ' + uid + " 1") ||
            !writeText("/proc/self/gid_map", gid + ' ' + gid + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Mounts the small tmpfs on `folder`; returns why not when it cannot.
QString mountSmallDisk(const QString &folder)
{
    if (::mount("sorabel-test", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=16k") != 0)
        return QStringLiteral("cannot mount a tmpfs: %1").arg(qt_error_string());
    return QString();
}

// Mounts `folder` on itself again, read-only; returns why not when it cannot.
QString mountReadOnly(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return QStringLiteral("cannot bind a folder: %1").arg(qt_error_string());
    // A remount must keep the flags the mount had (a user namespace locks them).
    struct statvfs status;
    ::statvfs(path.constData(), &status);
    unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
    if (status.f_flag & ST_NOSUID)
        flags |= MS_NOSUID;
    if (status.f_flag & ST_NODEV)
        flags |= MS_NODEV;
    if (status.f_flag & ST_NOEXEC)
        flags |= MS_NOEXEC;
    if (::mount(nullptr, path.constData(), nullptr, flags, nullptr) != 0)
        return QStringLiteral("cannot make a mount read-only: %1").arg(qt_error_string());
    return QString();
}

} // namespace

class TestRecordStorage : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase();
    void init();

    void fullDisk_data();
    void fullDisk();
    void importOnAFullDiskKeepsTheFile();
    void storedRecordIsFlushedFirst();
    void interruptedWriteIsPutBack_data();
    void interruptedWriteIsPutBack();
    void inPlaceWriteIsJournaledFirst();
    void importFitsInPlaceWhenNoRoomForACopy();
    void importRemovesCopiesLeftBeside();
    void failedFlush_data();
    void failedFlush();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void closingAfterTheFlushIsNoFailure();
    void reasons_data();
    void reasons();

public:
    // `small`: a folder with a 16 KiB tmpfs mounted on it, unless
    // `notMounted` says why there is none; `readOnly`: a folder mounted
    // read-only, holding problems.dat of 3 records, unless `notReadOnly` says
    // why it is not.
    TestRecordStorage(QTemporaryDir &small, const QString &notMounted, QTemporaryDir &readOnly,
                      const QString &notReadOnly)
        : m_small(small), m_notMounted(notMounted), m_readOnly(readOnly), m_notReadOnly(notReadOnly)
    {
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
    QTemporaryDir &m_small;
    const QString m_notMounted;
    QTemporaryDir &m_readOnly;
    const QString m_notReadOnly;
    RecordingMessages m_messages;
};

void TestRecordStorage::cleanupTestCase()
{
    // The mount point can be removed only once nothing is mounted on it.
    if (m_notMounted.isEmpty())
        ::umount(QFile::encodeName(m_small.path()).constData());
    if (m_notReadOnly.isEmpty())
        ::umount(QFile::encodeName(m_readOnly.path()).constData());
}

void TestRecordStorage::init()
{
    m_file = m_folder.filePath(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    QFile::remove(m_file);
    m_messages.shown.clear();
    syncCalls = 0;
    syncFailures = 0;
    syncedPath.clear();
    syncedSize = -1;
    truncateFailures = 0;
    closeFailures = 0;
}

void TestRecordStorage::fullDisk_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("stored");
    // 16 records fill 4080 bytes of the first 4096-byte page.
    QTest::newRow("record crossing into a new page") << 17 << false;
    QTest::newRow("record past a gap") << 20 << false;
    QTest::newRow("replacing a record needs no space") << 3 << true;
}

void TestRecordStorage::fullDisk()
{
    QFETCH(int, n);
    QFETCH(bool, stored);
    if (!m_notMounted.isEmpty())
        QSKIP(qPrintable(m_notMounted));
    const QString path = m_small.filePath(QStringLiteral("problems.dat"));
    const QString filler = m_small.filePath(QStringLiteral("filler"));
    const QByteArray before = sampleRecords(16);
    writeFile(path, before);
    {
        // The rest of the tmpfs, page by page, until it is full.
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (fill.write(page) == page.size()) {
        }
    }
    const bool ok = WriteRecord(path, n, parseRecord(sampleRecord(n)), m_messages);
    QByteArray expected = before;
    if (stored) {
        QVERIFY(ok);
        QVERIFY(m_messages.shown.isEmpty());
        expected.replace((n - 1) * 255, 255, sampleRecord(n));
    } else {
        QVERIFY(!ok);
        expectOneMessage(m_messages, {QStringLiteral("ディスクの空きが足りません"),
                                      QStringLiteral("ファイルは元のままです")});
    }
    QCOMPARE(readFile(path).toHex(' '), expected.toHex(' '));
    QFile::remove(filler);
    QFile::remove(path);
}

void TestRecordStorage::importOnAFullDiskKeepsTheFile()
{
    // The new version is written beside the old one: with the disk full it
    // fails, and neither the old file nor anything beside it changes.
    if (!m_notMounted.isEmpty())
        QSKIP(qPrintable(m_notMounted));
    const QString path = m_small.filePath(QStringLiteral("problems.dat"));
    const QString filler = m_small.filePath(QStringLiteral("filler"));
    writeFile(path, sampleRecords(16));
    {
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (fill.write(page) == page.size()) {
        }
    }
    QCOMPARE(AppendRecords(path, sampleRecord(1), m_messages), std::nullopt);
    expectOneMessage(m_messages, {QStringLiteral("ディスクの空きが足りません"),
                                  QStringLiteral("ファイルは元のままです")});
    QCOMPARE(readFile(path), sampleRecords(16));
    QCOMPARE(QDir(m_small.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    QFile::remove(filler);
    QFile::remove(path);
}

void TestRecordStorage::storedRecordIsFlushedFirst()
{
    writeFile(m_file, sampleRecords(3));
    QVERIFY(WriteRecord(m_file, 5, parseRecord(sampleRecord(5)), m_messages));
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(syncCalls, 1);
    QCOMPARE(syncedPath, QFileInfo(m_file).canonicalFilePath());
    QCOMPARE(syncedSize, qint64(5 * 255)); // flushed with the whole record in place
}

void TestRecordStorage::interruptedWriteIsPutBack_data()
{
    QTest::addColumn<bool>("torn"); // the journal itself cut off
    QTest::newRow("a write cut off") << false;
    QTest::newRow("a journal cut off before the write began") << true;
}

void TestRecordStorage::interruptedWriteIsPutBack()
{
    // What a kill in the middle of an in-place write leaves: the journal of
    // records 2 and 3, and a file half written past its old end.
    QFETCH(bool, torn);
    const QByteArray before = sampleRecords(3);
    writeFile(m_file, before);
    QString reason;
    bool refused = false;
    QVERIFY(journal::begin(m_file, 255, before.mid(255), before.size(), reason, refused));
    const QString name = journal::pathFor(m_file);
    QCOMPARE(QFileInfo(name).fileName(), "." + QFileInfo(m_file).fileName() + ".sorabel-journal");
    QByteArray half = before.left(255) + sampleRecord(9) + sampleRecord(9).left(100);
    if (torn) {
        QFile journal(name);
        QVERIFY(journal.resize(QFileInfo(name).size() - 1));
        half = before; // the write had not begun
    }
    writeFile(m_file, half);
    // Any open under the lock puts it back first, a reader's too.
    const std::optional<int> count = CountRecords(m_file, m_messages);
    QCOMPARE(count, std::optional<int>(4));
    if (torn)
        QVERIFY(m_messages.shown.isEmpty());
    else
        expectOneMessage(
            m_messages, {"問題集ファイルを元に戻しました。", "前回の書き込みが途中で止まっていた"});
    QCOMPARE(readFile(m_file).toHex(' '), before.toHex(' '));
    QVERIFY(!QFileInfo::exists(name));
}

void TestRecordStorage::inPlaceWriteIsJournaledFirst()
{
    // Each flush, with whether the journal was there and the file's size.
    QStringList flushes;
    const QString name = journal::pathFor(m_file);
    fileLayerSeams().flushed = [&](const char *what) {
        flushes << QStringLiteral("%1 %2 %3")
                       .arg(what)
                       .arg(QFileInfo::exists(name) ? "journal" : "-")
                       .arg(QFileInfo(m_file).size());
    };
    writeFile(m_file, sampleRecords(3));
    const bool stored = WriteRecord(m_file, 2, parseRecord(sampleRecord(9)), m_messages);
    fileLayerSeams().flushed = nullptr;
    QVERIFY(stored);
    // The journal flushed with its folder, then the data, then the journal
    // removed with its folder flushed.
    QCOMPARE(flushes, (QStringList{"file journal 765", "folder journal 765", "file journal 765",
                                   "folder - 765"}));
    QCOMPARE(readFile(m_file), sampleRecord(1) + sampleRecord(9) + sampleRecord(3));
}

void TestRecordStorage::importFitsInPlaceWhenNoRoomForACopy()
{
    // Room on the disk for the new record and the journal, not for a copy
    // of the whole file: the import goes in place.
    if (!m_notMounted.isEmpty())
        QSKIP(qPrintable(m_notMounted));
    const QString path = m_small.filePath(QStringLiteral("problems.dat"));
    const QString filler = m_small.filePath(QStringLiteral("filler"));
    writeFile(path, sampleRecords(28)); // two pages of 4 KiB, the second not full
    writeFile(filler, QByteArray(4096, 'x'));
    QCOMPARE(AppendRecords(path, sampleRecord(1), m_messages), std::optional<int>(29));
    expectOneMessage(m_messages, {"今のファイルに直接書き込みます",
                                  "ディスクの空きが、ファイル全体を新しく書くには足りません。"});
    const QByteArray now = readFile(path);
    QCOMPARE(now.size(), 29 * 255);
    QCOMPARE(now.left(28 * 255), sampleRecords(28));
    QCOMPARE(now.mid(28 * 255, 5), QByteArray("29   "));
    QCOMPARE(QDir(m_small.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"filler", "problems.dat"}));
    QFile::remove(filler);
    QFile::remove(path);
}

void TestRecordStorage::importRemovesCopiesLeftBeside()
{
    // What an import killed between linking its copy and renaming it leaves.
    writeFile(m_file, sampleRecords(2));
    const QFileInfo file(m_file);
    const QString left = file.absolutePath() + "/." + file.fileName() + ".sorabel-1x2y3z";
    const QString other = file.absolutePath() + "/.other.dat.sorabel-1x2y3z";
    writeFile(left, sampleRecords(2));
    writeFile(other, sampleRecords(2));
    QCOMPARE(AppendRecords(m_file, sampleRecord(1), m_messages), std::optional<int>(3));
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(QFileInfo::exists(other)); // another file's copy stays
    QFile::remove(other);
}

void TestRecordStorage::failedFlush_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("failures"); // fsync calls that fail in a row
    QTest::addColumn<bool>("truncateFails");
    QTest::addColumn<QString>("outcome");
    const QString restored = QStringLiteral("ファイルは元のままです");
    const QString unsure =
        QStringLiteral("ファイルは元に戻しましたが、ディスクに届いたかは確かめられません");
    const QString kept = QStringLiteral("書き込んだ内容はファイルにありますが");
    QTest::newRow("replacing a record") << 2 << 1 << false << restored;
    QTest::newRow("adding a record") << 4 << 1 << false << restored;
    QTest::newRow("adding past a gap") << 6 << 1 << false << restored;
    QTest::newRow("putting back cannot be flushed either") << 2 << 2 << false << unsure;
    // The added record cannot be cut off again: it is in the file, and a
    // second try would store it twice, so it counts as stored.
    QTest::newRow("adding, and the undo cannot cut it off") << 4 << 1 << true << kept;
    QTest::newRow("adding past a gap, and the undo cannot cut it off") << 6 << 1 << true << kept;
    QTest::newRow("replacing, the undo cannot cut") << 3 << 1 << true << restored;
}

void TestRecordStorage::failedFlush()
{
    QFETCH(int, n);
    QFETCH(int, failures);
    QFETCH(bool, truncateFails);
    QFETCH(QString, outcome);
    const QByteArray before = sampleRecords(3);
    writeFile(m_file, before);
    // An undo that could not be flushed leaves its journal, to put the file
    // back again at the next open; each row starts without one.
    QFile::remove(journal::pathFor(m_file));
    syncFailures = failures;
    // The only cut is the undo's (a gap is made by writing past the end).
    truncateFailures = truncateFails ? 1 : 0;
    const bool stored = WriteRecord(m_file, n, parseRecord(sampleRecord(9)), m_messages);
    expectOneMessage(m_messages,
                     {QStringLiteral("ファイルをディスクに書き出せませんでした"), outcome});
    QByteArray expected = before;
    if (outcome.startsWith(QStringLiteral("書き込んだ"))) {
        QVERIFY(stored);
        QVERIFY(
            m_messages.shown.first().startsWith(QStringLiteral("問題集ファイルに書き込みました")));
        expected.append(QByteArray((n - 4) * 255, '\0')).append(sampleRecord(9));
    } else {
        QVERIFY(!stored);
    }
    QCOMPARE(readFile(m_file).toHex(' '), expected.toHex(' '));
}

void TestRecordStorage::closingAfterTheFlushIsNoFailure()
{
    // Once the record is on the disk, a failing close is told as what it is.
    writeFile(m_file, sampleRecords(3));
    closeFailures = 1;
    QVERIFY(WriteRecord(m_file, 4, parseRecord(sampleRecord(4)), m_messages));
    QCOMPARE(closeFailures, 0);
    expectOneMessage(m_messages, {QStringLiteral("問題集ファイルに書き込みました"),
                                  QStringLiteral("ファイルを閉じるときにエラーがありました")});
    QVERIFY(!m_messages.shown.first().contains(QStringLiteral("書き込めません")));
    QCOMPARE(readFile(m_file), sampleRecords(4));
}

void TestRecordStorage::reasons_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("countable"); // counting the records still works
    QTest::newRow("a read-only file system")
        << "read-only mount"
        << "書き込みのできないファイルシステムにあります" << true;
    QTest::newRow("a path through a regular file")
        << "through a file"
        << "notes.txt」はフォルダではありません" << false;
    QTest::newRow("too many open files") << "open files"
                                         << "開いているファイルが多すぎて、もう開けません" << false;
    QTest::newRow("no code-page converter") << "converter"
                                            << "CP932 を開けません" << true;
}

void TestRecordStorage::reasons()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    QFETCH(bool, countable);
    QString path = m_file;
    const QString list = m_folder.filePath(QStringLiteral("list.txt"));
    writeFile(list,
              "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
              " \x92\xA9\n");
    if (how == "read-only mount") {
        if (!m_notReadOnly.isEmpty())
            QSKIP(qPrintable(m_notReadOnly));
        path = m_readOnly.filePath(QStringLiteral("problems.dat"));
    } else if (how == "through a file") {
        writeFile(m_folder.filePath(QStringLiteral("notes.txt")), "notes");
        path = m_folder.filePath(QStringLiteral("notes.txt/problems.dat"));
    } else {
        writeFile(path, sampleRecords(3));
    }
    const QByteArray before = readFile(path);

    struct Outcome
    {
        std::optional<int> count;
        QStringList countSaid;
        bool written = true;
        QStringList writeSaid;
        std::optional<int> imported;
        QStringList importSaid;
        std::optional<PuzzleListReading> list;
        QStringList listSaid;
    } outcome;
    auto operations = [&] {
        RecordingMessages messages;
        outcome.count = CountRecords(path, messages);
        outcome.countSaid = std::exchange(messages.shown, {});
        outcome.written = WriteRecord(path, 2, parseRecord(sampleRecord(9)), messages);
        outcome.writeSaid = std::exchange(messages.shown, {});
        outcome.imported = AppendRecords(path, sampleRecord(9), messages);
        outcome.importSaid = std::exchange(messages.shown, {});
        outcome.list = ReadPuzzleListFile(list, MaxProblemNumber, messages);
        outcome.listSaid = messages.shown;
    };
    if (how == "open files") {
        // The lowest free descriptor becomes the limit: every open fails.
        rlimit old{};
        ::getrlimit(RLIMIT_NOFILE, &old);
        const int lowest = ::open("/dev/null", O_RDONLY);
        ::close(lowest);
        const rlimit limit{rlim_t(lowest), old.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        operations();
        ::setrlimit(RLIMIT_NOFILE, &old);
    } else if (how == "converter") {
        // A thread of its own opens the converter afresh.
        noConverter = true;
        std::unique_ptr<QThread> thread(QThread::create(operations));
        thread->start();
        thread->wait();
        noConverter = false;
    } else {
        operations();
    }

    auto toldOnce = [&](const QStringList &said) {
        return said.size() == 1 && said.first().contains(reason) &&
               said.first().contains(QDir::toNativeSeparators(path));
    };
    if (countable) {
        QCOMPARE(outcome.count, std::optional<int>(4));
        QVERIFY(outcome.countSaid.isEmpty());
    } else {
        QCOMPARE(outcome.count, std::nullopt);
        QVERIFY2(toldOnce(outcome.countSaid), qPrintable(outcome.countSaid.join('\n')));
    }
    QVERIFY(!outcome.written);
    QVERIFY2(toldOnce(outcome.writeSaid), qPrintable(outcome.writeSaid.join('\n')));
    QCOMPARE(outcome.imported, std::nullopt);
    QVERIFY2(toldOnce(outcome.importSaid), qPrintable(outcome.importSaid.join('\n')));
    if (how == "open files" || how == "converter") {
        // The list file is refused for the same reason (its description is
        // in code page 932).
        QCOMPARE(outcome.list, std::nullopt);
        QVERIFY2(outcome.listSaid.size() == 1 && outcome.listSaid.first().contains(reason),
                 qPrintable(outcome.listSaid.join('\n')));
    } else {
        QVERIFY(outcome.list.has_value());
    }
    QCOMPARE(readFile(path), before);
    QCOMPARE(QFileInfo::exists(path), !before.isEmpty());
}

void TestRecordStorage::fileSizeLimit_data()
{
    QTest::addColumn<bool>("ignored");
    QTest::newRow("signal ignored as at start-up") << true;
    // Shows that the limit is real: left alone, the signal ends the process.
    QTest::newRow("signal left alone") << false;
}

void TestRecordStorage::fileSizeLimit()
{
    QFETCH(bool, ignored);
    const QByteArray before = sampleRecords(2);
    writeFile(m_file, before);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        if (ignored)
            ignoreFileSizeSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 600; // 90 bytes of record 3 fit
        ::setrlimit(RLIMIT_FSIZE, &limit);
        RecordingMessages messages;
        const bool written = WriteRecord(m_file, 3, parseRecord(sampleRecord(3)), messages);
        const bool reported =
            messages.shown.size() == 1 &&
            messages.shown.first().contains(QStringLiteral("ファイルの大きさが上限を超えます")) &&
            messages.shown.first().contains(QStringLiteral("ファイルは元のままです"));
        ::_exit(!written && reported ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    if (!ignored) {
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
        return;
    }
    QVERIFY2(WIFEXITED(status), WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readFile(m_file).toHex(' '), before.toHex(' '));
}

// A user namespace can only be entered while the process has one thread, so
// the mount is made before Qt starts.
int main(int argc, char *argv[])
{
    QTemporaryDir small;
    QTemporaryDir readOnly;
    writeFile(readOnly.filePath(QStringLiteral("problems.dat")), sampleRecords(3));
    QString notMounted;
    if (!privateMounts())
        notMounted = QStringLiteral("no mount namespace of our own: %1").arg(qt_error_string());
    const QString notReadOnly = notMounted.isEmpty() ? mountReadOnly(readOnly.path()) : notMounted;
    if (notMounted.isEmpty())
        notMounted = mountSmallDisk(small.path());
    QCoreApplication app(argc, argv);
    TestRecordStorage test(small, notMounted, readOnly, notReadOnly);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_recordstorage.moc"
