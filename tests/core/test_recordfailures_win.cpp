// The Windows side of the collection file's failures, on real files: what is
// not a disk file (a reserved device name in any folder and with any
// extension, a named pipe) is refused with its reason before a byte moves; a
// read-only attribute, a file another program holds and a folder each get
// their own reason; a file another program has locked is waited for, readers
// share it, and a lock that stays is told; a record that is stored reads back
// byte for byte. The
// POSIX side (FIFOs, devices, permissions, file-size limits, full disks) is
// test_recordfailures and test_recordstorage.
#include "collection/fileaccess.h"
#include "collection/recordfile.h"
#include "filefixture.h"
#include "recordingmessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <memory>
#include <windows.h>

using namespace sorabel;
using namespace sorabel::fixture;

class TestRecordFailuresWin : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void reservedDeviceNames_data();
    void reservedDeviceNames();
    void namedPipeIsRefused();
    void pathThatIsAFolder();
    void readOnlyAttributeRefusesWriting();
    void fileHeldByAnotherProgram();
    void lockedFileIsWaitedFor();
    void readersShareTheFile();
    void lockThatStaysIsTold();
    void sameFileUnderOtherNames();
    void storedRecordReadsBack();

private:
    // The operations that read and the one that writes each show one
    // message naming the file and holding the reason.
    void expectRefused(const QString &path, const QString &reason);

    QTemporaryDir m_folder;
    QString m_file;
    RecordingMessages m_messages;
};

void TestRecordFailuresWin::init()
{
    m_file = m_folder.filePath(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    if (QFileInfo::exists(m_file)) {
        SetFileAttributesW(
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(m_file).utf16()),
            FILE_ATTRIBUTE_NORMAL);
        QFile::remove(m_file);
    }
    m_messages.shown.clear();
}

void TestRecordFailuresWin::expectRefused(const QString &path, const QString &reason)
{
    QCOMPARE(CountRecords(path, m_messages), std::nullopt);
    expectOneMessage(m_messages, {QDir::toNativeSeparators(path), reason});
    m_messages.shown.clear();
    QVERIFY(!ReadRecord(path, 1, m_messages));
    expectOneMessage(m_messages, {QDir::toNativeSeparators(path), reason});
    m_messages.shown.clear();
    QVERIFY(!WriteRecord(path, 1, parseRecord(sampleRecord(1)), m_messages));
    expectOneMessage(m_messages, {QStringLiteral("問題集ファイルに書き込めません"), reason});
    m_messages.shown.clear();
}

void TestRecordFailuresWin::reservedDeviceNames_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder
    QTest::newRow("NUL") << QStringLiteral("NUL");
    QTest::newRow("con, lower case") << QStringLiteral("con");
    QTest::newRow("with an extension") << QStringLiteral("nul.dat");
    QTest::newRow("two extensions") << QStringLiteral("Aux.tar.gz");
    QTest::newRow("space before the dot") << QStringLiteral("PRN .txt");
    QTest::newRow("COM1") << QStringLiteral("COM1.dat");
    QTest::newRow("COM9") << QStringLiteral("com9");
    QTest::newRow("LPT1") << QStringLiteral("LPT1");
    QTest::newRow("LPT9") << QStringLiteral("lpt9.log");
    QTest::newRow("console input") << QStringLiteral("CONIN$");
    QTest::newRow("console output") << QStringLiteral("conout$");
    QTest::newRow("in a folder that does not exist") << QStringLiteral("nowhere/nul.dat");
}

void TestRecordFailuresWin::reservedDeviceNames()
{
    QFETCH(QString, name);
    expectRefused(m_folder.filePath(name),
                  QStringLiteral("装置（デバイス）の名前で、ファイルではありません"));
    // Names that only look alike are ordinary files.
    const QString alike = m_folder.filePath(QStringLiteral("COM10.dat"));
    QVERIFY(WriteRecord(alike, 1, parseRecord(sampleRecord(1)), m_messages));
    QVERIFY(WriteRecord(m_folder.filePath(QStringLiteral("nullity.dat")), 1,
                        parseRecord(sampleRecord(1)), m_messages));
    QCOMPARE(m_messages.shown, QStringList());
    QCOMPARE(readFile(alike), sampleRecord(1));
}

void TestRecordFailuresWin::namedPipeIsRefused()
{
    // A server end that would see every byte a client sends it.
    const QString name = QStringLiteral("\\\\.\\pipe\\sorabel-test-%1").arg(GetCurrentProcessId());
    const HANDLE server =
        CreateNamedPipeW(reinterpret_cast<const wchar_t *>(name.utf16()), PIPE_ACCESS_DUPLEX,
                         PIPE_TYPE_BYTE | PIPE_NOWAIT, 4, 4096, 4096, 0, nullptr);
    QVERIFY(server != INVALID_HANDLE_VALUE);
    expectRefused(name, QStringLiteral("名前付きパイプで、ファイルではありません"));
    // No client ever connected.
    QVERIFY(!ConnectNamedPipe(server, nullptr));
    QCOMPARE(GetLastError(), DWORD(ERROR_PIPE_LISTENING));
    CloseHandle(server);
}

void TestRecordFailuresWin::pathThatIsAFolder()
{
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("folder.dat")));
    expectRefused(m_folder.filePath(QStringLiteral("folder.dat")),
                  QStringLiteral("ファイルではなくフォルダです"));
}

void TestRecordFailuresWin::readOnlyAttributeRefusesWriting()
{
    const QByteArray two = sampleRecords(2);
    writeFile(m_file, two);
    QVERIFY(SetFileAttributesW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(m_file).utf16()),
        FILE_ATTRIBUTE_READONLY));
    // Reading goes on; writing is refused with the attribute as its reason.
    QCOMPARE(CountRecords(m_file, m_messages), 3);
    const std::optional<RecordRead> read = ReadRecord(m_file, 2, m_messages);
    QVERIFY(read);
    QCOMPARE(recordBytes(read->record), sampleRecord(2));
    QVERIFY(!WriteRecord(m_file, 1, parseRecord(sampleRecord(7)), m_messages));
    expectOneMessage(m_messages, {QDir::toNativeSeparators(m_file),
                                  QStringLiteral("読み取り専用のファイルです")});
    QCOMPARE(readFile(m_file), two);
}

void TestRecordFailuresWin::fileHeldByAnotherProgram()
{
    const QByteArray two = sampleRecords(2);
    writeFile(m_file, two);
    // Another program holds the file open and lets nobody else in.
    const HANDLE held = CreateFileW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(m_file).utf16()),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    expectRefused(m_file, QStringLiteral("ほかのプログラムがこのファイルを使用中です"));
    CloseHandle(held);
    QCOMPARE(readFile(m_file), two);
    // Once it lets go, the file is the program's again.
    QVERIFY(WriteRecord(m_file, 2, parseRecord(sampleRecord(5)), m_messages));
    QCOMPARE(readFile(m_file), sampleRecord(1) + sampleRecord(5));
}

namespace {

// Another program's lock over the whole file, as it takes one to write.
struct OtherProgramLock
{
    explicit OtherProgramLock(const QString &path)
        : handle(
              CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                          GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        OVERLAPPED whole = {};
        locked = handle != INVALID_HANDLE_VALUE &&
                 LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
    }
    ~OtherProgramLock() { release(); }
    void release()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    HANDLE handle;
    bool locked = false;
};

} // namespace

void TestRecordFailuresWin::lockedFileIsWaitedFor()
{
    const QByteArray two = sampleRecords(2);
    writeFile(m_file, two);
    OtherProgramLock other(m_file);
    QVERIFY(other.locked);
    // The write waits for the other program instead of failing or writing
    // past its lock, and goes on once the lock goes.
    bool written = false;
    RecordingMessages messages;
    std::unique_ptr<QThread> writer(QThread::create(
        [&] { written = WriteRecord(m_file, 3, parseRecord(sampleRecord(3)), messages); }));
    writer->start();
    QVERIFY(!writer->wait(500));
    other.release();
    QVERIFY(writer->wait(20000));
    QVERIFY2(written, qPrintable(messages.shown.join('\n')));
    QCOMPARE(readFile(m_file), two + sampleRecord(3));
}

void TestRecordFailuresWin::readersShareTheFile()
{
    writeFile(m_file, sampleRecords(2));
    QFile first, second, writer;
    QString reason;
    QVERIFY2(openCollectionFile(first, m_file, FileNeed::Read, reason), qPrintable(reason));
    // A second reader comes in at once, while the first is reading.
    QVERIFY2(openCollectionFile(second, m_file, FileNeed::Read, reason), qPrintable(reason));
    QCOMPARE(second.readAll(), sampleRecords(2));
    // A writer waits for both.
    bool opened = false;
    std::unique_ptr<QThread> waiting(QThread::create(
        [&] { opened = openCollectionFile(writer, m_file, FileNeed::Update, reason); }));
    waiting->start();
    QVERIFY(!waiting->wait(300));
    first.close();
    QVERIFY(!waiting->wait(300));
    second.close();
    QVERIFY(waiting->wait(20000));
    QVERIFY2(opened, qPrintable(reason));
}

void TestRecordFailuresWin::lockThatStaysIsTold()
{
    // Update never makes a file: a missing one is told as missing.
    QFile missing;
    QString reason;
    QVERIFY(!openCollectionFile(missing, m_file, FileNeed::Update, reason));
    QVERIFY(!QFileInfo::exists(m_file));

    const QByteArray two = sampleRecords(2);
    writeFile(m_file, two);
    OtherProgramLock other(m_file);
    QVERIFY(other.locked);
    QVERIFY(!WriteRecord(m_file, 1, parseRecord(sampleRecord(7)), m_messages));
    expectOneMessage(m_messages, {QDir::toNativeSeparators(m_file),
                                  QStringLiteral("ほかのプログラムがこのファイルを使っています"
                                                 "（30秒待ちましたが、終わりませんでした）。")});
    other.release();
    QCOMPARE(readFile(m_file), two);
}

void TestRecordFailuresWin::sameFileUnderOtherNames()
{
    // --import refuses a list that is its own collection file, by whatever
    // name: other case, other separators, a hard link.
    writeFile(m_file, sampleRecords(1));
    const QString other = m_folder.filePath(QStringLiteral("other.dat"));
    writeFile(other, sampleRecords(1));
    const QString link = m_folder.filePath(QStringLiteral("link.dat"));
    QVERIFY(CreateHardLinkW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(m_file).utf16()), nullptr));
    QVERIFY(sameFile(m_file, QDir::toNativeSeparators(m_file).toUpper()));
    QVERIFY(sameFile(m_file, link));
    QVERIFY(!sameFile(m_file, other));
    QVERIFY(!sameFile(m_file, m_folder.filePath(QStringLiteral("missing.dat"))));
    // Devices are never opened to ask.
    QVERIFY(!sameFile(QStringLiteral("NUL"), QStringLiteral("nul")));
    QFile::remove(link);
}

void TestRecordFailuresWin::storedRecordReadsBack()
{
    // Past the end: the gap becomes zero bytes, as on other systems.
    QVERIFY(WriteRecord(m_file, 3, parseRecord(sampleRecord(3)), m_messages));
    QCOMPARE(m_messages.shown, QStringList());
    QCOMPARE(readFile(m_file), QByteArray(2 * 255, '\0') + sampleRecord(3));
}

QTEST_GUILESS_MAIN(TestRecordFailuresWin)
#include "test_recordfailures_win.moc"
