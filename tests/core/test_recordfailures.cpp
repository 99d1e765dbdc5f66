// Every file-system failure of the collection file operations, on real
// files: each shows one message that names the file and the reason, and
// leaves the file as it was. Permissions are checked as an unprivileged user
// also when the tests run as root; a short write comes from a file size limit.
#include "collection/recordfile.h"
#include "filefixture.h"
#include "recordingmessages.h"

#include <QFileInfo>
#include <QTest>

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
    void fullDisk();
    void shortWriteIsUndone();
    void fileThatCannotGrow();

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
    QCOMPARE(m_messages.shown.size(), 1);
    const QString &message = m_messages.shown.first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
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

void TestRecordFailures::fullDisk()
{
    const QString path = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(path))
        QSKIP("this system has no /dev/full");
    QVERIFY(!WriteRecord(path, 1, parseRecord(sampleRecord(1)), m_messages));
    expectMessage(path, QStringLiteral("ディスクの空きが足りません"));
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

QTEST_GUILESS_MAIN(TestRecordFailures)
#include "test_recordfailures.moc"
