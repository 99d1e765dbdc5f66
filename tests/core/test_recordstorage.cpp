// Where a written record goes: a full disk (a small tmpfs of our own, mounted
// in a private mount namespace), a flush to storage that fails, and a
// file-size limit in a process that ignores the signal as the program does at
// start-up. A failed write leaves the file byte for byte as it was.
#include "collection/fileaccess.h"
#include "collection/recordfile.h"
#include "filefixture.h"
#include "recordingmessages.h"

#include <QTest>

#include <cerrno>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Every fsync() of this process comes here: it counts the calls, notes what
// was flushed, and fails the next `syncFailures` calls with EIO, as a
// storage device that cannot write does.
int syncCalls = 0;
int syncFailures = 0;
QString syncedPath;
qint64 syncedSize = -1;

} // namespace

extern "C" int fsync(int fd)
{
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
    if (!privateMounts())
        return QStringLiteral("no mount namespace of our own: %1").arg(qt_error_string());
    if (::mount("sorabel-test", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=16k") != 0)
        return QStringLiteral("cannot mount a tmpfs: %1").arg(qt_error_string());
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
    void storedRecordIsFlushedFirst();
    void failedFlush_data();
    void failedFlush();
    void fileSizeLimit_data();
    void fileSizeLimit();

public:
    // `small`: a folder with a 16 KiB tmpfs mounted on it, unless
    // `notMounted` says why there is none.
    TestRecordStorage(QTemporaryDir &small, const QString &notMounted)
        : m_small(small), m_notMounted(notMounted)
    {
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
    QTemporaryDir &m_small;
    const QString m_notMounted;
    RecordingMessages m_messages;
};

void TestRecordStorage::cleanupTestCase()
{
    // The mount point can be removed only once nothing is mounted on it.
    if (m_notMounted.isEmpty())
        ::umount(QFile::encodeName(m_small.path()).constData());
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

void TestRecordStorage::storedRecordIsFlushedFirst()
{
    writeFile(m_file, sampleRecords(3));
    QVERIFY(WriteRecord(m_file, 5, parseRecord(sampleRecord(5)), m_messages));
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(syncCalls, 1);
    QCOMPARE(syncedPath, QFileInfo(m_file).canonicalFilePath());
    QCOMPARE(syncedSize, qint64(5 * 255)); // flushed with the whole record in place
}

void TestRecordStorage::failedFlush_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("failures"); // fsync calls that fail in a row
    QTest::addColumn<QString>("outcome");
    const QString restored = QStringLiteral("ファイルは元のままです");
    const QString unsure =
        QStringLiteral("ファイルは元に戻しましたが、ディスクに届いたかは確かめられません");
    QTest::newRow("replacing a record") << 2 << 1 << restored;
    QTest::newRow("adding a record") << 4 << 1 << restored;
    QTest::newRow("adding past a gap") << 6 << 1 << restored;
    QTest::newRow("putting back cannot be flushed either") << 2 << 2 << unsure;
}

void TestRecordStorage::failedFlush()
{
    QFETCH(int, n);
    QFETCH(int, failures);
    QFETCH(QString, outcome);
    const QByteArray before = sampleRecords(3);
    writeFile(m_file, before);
    syncFailures = failures;
    QVERIFY(!WriteRecord(m_file, n, parseRecord(sampleRecord(9)), m_messages));
    expectOneMessage(m_messages,
                     {QStringLiteral("ファイルをディスクに書き出せませんでした"), outcome});
    QCOMPARE(readFile(m_file).toHex(' '), before.toHex(' '));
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
    const QString notMounted = mountSmallDisk(small.path());
    QCoreApplication app(argc, argv);
    TestRecordStorage test(small, notMounted);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_recordstorage.moc"
