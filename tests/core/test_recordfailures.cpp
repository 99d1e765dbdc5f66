// Every file-system failure of the collection file operations, on real
// files: each shows one message that names the file and the reason, and
// leaves the file as it was. Permissions are checked as an unprivileged user
// also when the tests run as root; a short write comes from a file size limit.
// What is not a regular file (named pipes, devices) and broken links are
// refused with their own reasons; every operation waits for another
// program's lock. Full disks and flushing: test_recordstorage.
#include "collection/recordappend.h"
#include "collection/recordfile.h"
#include "filefixture.h"
#include "recordingmessages.h"

#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sorabel;
using namespace sorabel::fixture;

class TestRecordFailures : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void folderThatDoesNotExist();
    void pathThatIsAFolder();
    void fileWithoutPermission();
    void readOnlyFileRefusesWriting();
    void folderWithoutWritePermission();
    void notARegularFile_data();
    void notARegularFile();
    void brokenLinks_data();
    void brokenLinks();
    void shortWriteIsUndone();
    void halfOverwrittenTrailingPieceIsRestored();
    void fileThatCannotGrow();
    void operationsWaitForAnotherProgramsLock_data();
    void operationsWaitForAnotherProgramsLock();

private:
    // The only message names the file and holds the reason.
    void expectMessage(const QString &path, const QString &reason);

    OpenFolder m_folder;
    QString m_file;
    RecordingMessages m_messages;
};

void TestRecordFailures::init()
{
    m_file = m_folder.path(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    QFile::remove(m_file);
    m_messages.shown.clear();
}

void TestRecordFailures::expectMessage(const QString &path, const QString &reason)
{
    expectOneMessage(m_messages, {QDir::toNativeSeparators(path), reason});
}

void TestRecordFailures::folderThatDoesNotExist()
{
    const QString path = m_folder.path(QStringLiteral("missing/problems.dat"));
    QCOMPARE(CountRecords(path, m_messages), std::nullopt);
    expectMessage(path,
                  QStringLiteral("フォルダ「%1」がありません")
                      .arg(QDir::toNativeSeparators(m_folder.path(QStringLiteral("missing")))));
    m_messages.shown.clear();
    QVERIFY(!WriteRecord(path, 1, parseRecord(sampleRecord(1)), m_messages));
    expectMessage(path, QStringLiteral("がありません"));
    QVERIFY(!QFileInfo::exists(m_folder.path(QStringLiteral("missing"))));
}

void TestRecordFailures::pathThatIsAFolder()
{
    const QString path = m_folder.path(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(CountRecords(path, m_messages), std::nullopt);
    expectMessage(path, QStringLiteral("ファイルではなくフォルダです"));
    m_messages.shown.clear();
    QVERIFY(!ReadRecord(path, 1, m_messages));
    expectMessage(path, QStringLiteral("フォルダです"));
    m_messages.shown.clear();
    QVERIFY(!WriteRecord(path, 1, parseRecord(sampleRecord(1)), m_messages));
    expectMessage(path, QStringLiteral("フォルダです"));
    QVERIFY(QFileInfo(path).isDir());
}

void TestRecordFailures::fileWithoutPermission()
{
    writeFile(m_file, sampleRecords(2));
    QVERIFY(QFile::setPermissions(m_file, {}));
    {
        Unprivileged user;
        QCOMPARE(CountRecords(m_file, m_messages), std::nullopt);
        expectMessage(m_file, QStringLiteral("許可されていません"));
        m_messages.shown.clear();
        QVERIFY(!ReadRecord(m_file, 1, m_messages));
        expectMessage(m_file, QStringLiteral("許可されていません"));
        m_messages.shown.clear();
        QVERIFY(!WriteRecord(m_file, 1, parseRecord(sampleRecord(7)), m_messages));
        expectMessage(m_file, QStringLiteral("許可されていません"));
    }
    QCOMPARE(readFile(m_file), sampleRecords(2));
}

void TestRecordFailures::readOnlyFileRefusesWriting()
{
    writeFile(m_file, sampleRecords(2));
    QVERIFY(QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther));
    {
        Unprivileged user;
        // Reading goes on read-only.
        QCOMPARE(CountRecords(m_file, m_messages), std::optional<int>(3));
        const std::optional<RecordRead> read = ReadRecord(m_file, 2, m_messages);
        QVERIFY(read);
        QCOMPARE(read->record, parseRecord(sampleRecord(2)));
        QVERIFY(m_messages.shown.isEmpty());

        QVERIFY(!WriteRecord(m_file, 3, parseRecord(sampleRecord(7)), m_messages));
        expectMessage(m_file, QStringLiteral("読み取り専用のファイルです"));
    }
    QCOMPARE(readFile(m_file), sampleRecords(2));
}

void TestRecordFailures::folderWithoutWritePermission()
{
    const QString folder = m_folder.path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString path = folder + QStringLiteral("/new.dat");
    {
        Unprivileged user;
        QCOMPARE(CountRecords(path, m_messages), std::nullopt);
        expectMessage(path, QStringLiteral("ファイルを作ることが許可されていません"));
    }
    QVERIFY(!QFileInfo::exists(path));
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestRecordFailures::notARegularFile_data()
{
    QTest::addColumn<QString>("kind"); // "fifo", "link to fifo", or a device's path
    QTest::addColumn<QString>("reason");
    const QString pipe = QStringLiteral("名前付きパイプ（FIFO）で、ファイルではありません");
    const QString device = QStringLiteral("装置（デバイス）で、ファイルではありません");
    QTest::newRow("named pipe") << QStringLiteral("fifo") << pipe;
    QTest::newRow("link to a named pipe") << QStringLiteral("link to fifo") << pipe;
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null") << device;
    QTest::newRow("/dev/full") << QStringLiteral("/dev/full") << device;
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << device;
}

void TestRecordFailures::notARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString path = kind;
    int reader = -1;
    if (kind.contains(QLatin1String("fifo"))) {
        const QString fifo = m_folder.path(QStringLiteral("pipe"));
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
        // A reader at the other end sees every byte that reaches the pipe.
        reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        path = fifo;
        if (kind.startsWith(QLatin1String("link"))) {
            path = m_file;
            QVERIFY(QFile::link(fifo, path));
        }
    } else if (!QFileInfo::exists(path)) {
        QSKIP("this system has no such device");
    }

    QCOMPARE(CountRecords(path, m_messages), std::nullopt);
    expectMessage(path, reason);
    m_messages.shown.clear();
    QVERIFY(!ReadRecord(path, 1, m_messages));
    expectMessage(path, reason);
    m_messages.shown.clear();
    QVERIFY(!WriteRecord(path, 1, parseRecord(sampleRecord(1)), m_messages));
    expectMessage(path, QStringLiteral("問題集ファイルに書き込めません"));
    QVERIFY(m_messages.shown.first().contains(reason));

    if (reader >= 0) {
        char byte;
        const ssize_t got = ::read(reader, &byte, 1);
        ::close(reader);
        QVERIFY2(got <= 0, "a byte reached the pipe"); // empty: EOF or EAGAIN
    }
}

void TestRecordFailures::brokenLinks_data()
{
    QTest::addColumn<QStringList>("links"); // name, target, name, target...
    QTest::addColumn<QString>("reason");
    const QString loop = QStringLiteral("シンボリックリンクが循環していて");
    QTest::newRow("link to itself") << QStringList{"a.dat", "a.dat"} << loop;
    QTest::newRow("two links in a loop") << QStringList{"a.dat", "b.dat", "b.dat", "a.dat"} << loop;
    QTest::newRow("folder link in a loop")
        << QStringList{"a.dat", "dir/a.dat", "dir", "dir2", "dir2", "dir"} << loop;
    QTest::newRow("link into a missing folder")
        << QStringList{"a.dat", "gone/a.dat"}
        << QStringLiteral("リンク先のフォルダ「%1」がありません");
}

void TestRecordFailures::brokenLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    for (qsizetype i = 0; i + 1 < links.size(); i += 2)
        QCOMPARE(::symlink(QFile::encodeName(links[i + 1]).constData(),
                           QFile::encodeName(dir.filePath(links[i])).constData()),
                 0);
    if (reason.contains(QLatin1String("%1")))
        reason = reason.arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone"))));
    const QString path = dir.filePath(links.first());
    QCOMPARE(CountRecords(path, m_messages), std::nullopt);
    expectMessage(path, reason);
    QVERIFY(!m_messages.shown.first().contains(QStringLiteral("許可されていません")));
    m_messages.shown.clear();
    QVERIFY(!WriteRecord(path, 1, parseRecord(sampleRecord(1)), m_messages));
    expectMessage(path, reason);
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
        links.size() / 2);
}

void TestRecordFailures::shortWriteIsUndone()
{
    // Only 90 bytes of record 3 fit below the limit.
    writeFile(m_file, sampleRecords(2));
    {
        FileSizeLimit limit(600);
        QVERIFY(!WriteRecord(m_file, 3, parseRecord(sampleRecord(3)), m_messages));
    }
    expectMessage(m_file, QStringLiteral("255 バイトのうち 90 バイトしか書き込めませんでした"));
    QVERIFY(m_messages.shown.first().contains(QStringLiteral("ファイルは元のままです")));
    QCOMPARE(readFile(m_file), sampleRecords(2));
}

void TestRecordFailures::halfOverwrittenTrailingPieceIsRestored()
{
    // Record 5 replaces a trailing piece of 30 bytes; the limit lets it reach
    // 100 bytes: the 30 old bytes are overwritten and 70 added before the
    // write fails. The old piece goes back and the file its old length.
    const QByteArray before = sampleRecords(4) + sampleRecord(9).left(30);
    writeFile(m_file, before);
    {
        FileSizeLimit limit(4 * 255 + 100);
        QVERIFY(!WriteRecord(m_file, 5, parseRecord(sampleRecord(5)), m_messages));
    }
    expectMessage(m_file, QStringLiteral("255 バイトのうち 100 バイトしか書き込めませんでした"));
    QVERIFY(m_messages.shown.first().contains(QStringLiteral("ファイルの大きさが上限を超えます")));
    QVERIFY(m_messages.shown.first().contains(QStringLiteral("ファイルは元のままです")));
    QCOMPARE(readFile(m_file).toHex(' '), before.toHex(' '));
}

void TestRecordFailures::fileThatCannotGrow()
{
    writeFile(m_file, sampleRecords(2));
    {
        FileSizeLimit limit(600);
        QVERIFY(!WriteRecord(m_file, 5, parseRecord(sampleRecord(5)), m_messages));
    }
    expectMessage(m_file, QStringLiteral("ファイルは元のままです"));
    QCOMPARE(readFile(m_file), sampleRecords(2));
}

void TestRecordFailures::operationsWaitForAnotherProgramsLock_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("sharedHeld"); // the other program reads (else it writes)
    QTest::newRow("counting while another writes") << "count" << false;
    QTest::newRow("writing while another reads") << "write" << true;
    QTest::newRow("importing while another reads") << "import" << true;
}

void TestRecordFailures::operationsWaitForAnotherProgramsLock()
{
    QFETCH(QString, operation);
    QFETCH(bool, sharedHeld);
    writeFile(m_file, sampleRecords(2));
    const int other = ::open(QFile::encodeName(m_file).constData(), O_RDWR);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, sharedHeld ? LOCK_SH : LOCK_EX), 0);

    std::atomic<bool> done{false};
    std::optional<int> count;
    bool stored = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        if (operation == "count")
            count = CountRecords(m_file, m_messages);
        else if (operation == "write")
            stored = WriteRecord(m_file, 3, parseRecord(sampleRecord(3)), m_messages);
        else
            stored = AppendRecords(m_file, sampleRecord(3), m_messages).has_value();
        done = true;
    }));
    thread->start();
    QThread::msleep(300);
    QVERIFY2(!done, "the operation did not wait for the lock");
    QCOMPARE(readFile(m_file), sampleRecords(2));
    ::close(other); // the lock goes with it
    QVERIFY(thread->wait(10000));
    QVERIFY(m_messages.shown.isEmpty());
    if (operation == "count") {
        QCOMPARE(count, std::optional<int>(3));
    } else {
        QVERIFY(stored);
        QCOMPARE(readFile(m_file), sampleRecords(3));
    }
}

QTEST_GUILESS_MAIN(TestRecordFailures)
#include "test_recordfailures.moc"
