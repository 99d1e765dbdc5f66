// The system-information lookup: reading a registry value as text, and
// finding and starting the system-information program through two values.
#include "about/sysinfo.h"
#include "fakeregistry.h"
#include "recordinglauncher.h"
#include "recordingmessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorabel;
using fixture::FakeRegistry;

namespace {

// StartSysInfo tries PATH under this key first, and turns to MSINFO under the next one only when
// PATH is not found.
const QByteArray InfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QByteArray LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const QString Unavailable = QString::fromUtf16(SysInfoUnavailable);

// The four bytes of a number as the registry stores it, lowest byte first: 1234 is 0x04D2 and
// becomes D2 04 00 00.
QByteArray dword(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

} // namespace

class TestSysInfo : public QObject
{
    Q_OBJECT
private slots:
    void keyValue_data();
    void keyValue();
    void keyThatWillNotOpen();

    void startSysInfo_data();
    void startSysInfo();
    void programInTheSecondKeysFolder();
    void aStartThatFailsIsReported();
};

// "found" is the return value, "text" what the caller's string holds afterwards. The two are
// separate: a value of an unhandled type is found, yet leaves the string alone.
void TestSysInfo::keyValue_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");

    const QByteArray path = "C:\\Program Files\\Info\\info.exe";
    QTest::newRow("text with its closing NUL") << RegSz << path + '\0' << true << QString(path);
    QTest::newRow("text without a closing NUL") << RegSz << path << true << QString(path);
    // The length is given because the literal would otherwise end at its first NUL. Of the four
    // bytes three remain, the last of them a NUL.
    QTest::newRow("only the last NUL is dropped")
        << RegSz << QByteArray("ab\0\0", 4) << true << QString::fromLatin1("ab\0", 3);
    QTest::newRow("empty text") << RegSz << QByteArray(1, '\0') << true << QString();
    QTest::newRow("no bytes at all") << RegSz << QByteArray() << true << QString();
    QTest::newRow("number") << RegDword << dword(1234) << true << "1234";
    // Stored as 03 02 01 00. The final zero belongs to the number and must not be dropped like the
    // NUL that closes a text: 65536 + 512 + 3 = 66051.
    QTest::newRow("number ending in a zero byte")
        << RegDword << dword(0x00010203) << true << "66051";
    QTest::newRow("zero") << RegDword << dword(0) << true << "0";
    // Read as a signed number this would give -1.
    QTest::newRow("largest number") << RegDword << dword(0xFFFFFFFFu) << true << "4294967295";
    QTest::newRow("other type keeps the caller's text")
        << quint32(3) << QByteArray("\x01\x02") << true << "caller's";
    QTest::newRow("expandable text is another type")
        << quint32(2) << QByteArray("%SystemRoot%\0", 13) << true << "caller's";
    // 1023 characters and the NUL make 1024 bytes, the most that fits. One character more, in the
    // next row, and the value counts as not found and the text is emptied.
    QTest::newRow("fills the buffer exactly")
        << RegSz << QByteArray(1023, 'x') + '\0' << true << QString(1023, QLatin1Char('x'));
    QTest::newRow("longer than the buffer")
        << RegSz << QByteArray(1024, 'x') + '\0' << false << QString();
}

void TestSysInfo::keyValue()
{
    QFETCH(quint32, type);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, found);
    QFETCH(QString, text);

    FakeRegistry registry;
    registry.keys[InfoKey]["PATH"] = FakeRegistry::Value{type, bytes};
    // Not empty, so that a result left alone can be told from one that was cleared.
    QString result = QStringLiteral("caller's");
    QCOMPARE(GetKeyValue(registry, RegistryRoot::LocalMachine, QString(InfoKey), "PATH", result),
             found);
    QCOMPARE(result, text);
    // Opened for reading only (KEY_READ), and closed again whatever the query gave.
    QCOMPARE(registry.rights, QList<std::uint32_t>{0x20019});
    QCOMPARE(registry.closes, 1);
    QVERIFY(registry.open.isEmpty());
}

// Both ways of finding nothing, a missing key and a missing value, return false and empty the
// caller's text.
void TestSysInfo::keyThatWillNotOpen()
{
    FakeRegistry registry;
    registry.setText(InfoKey, "PATH", "C:\\info.exe");
    QString text = QStringLiteral("caller's");
    QVERIFY(!GetKeyValue(registry, RegistryRoot::LocalMachine, "SOFTWARE\\Missing", "PATH", text));
    QCOMPARE(text, QString());
    // The fake also records attempts to open that fail.
    QCOMPARE(registry.opened, QList<QByteArray>{"SOFTWARE\\Missing"});
    QVERIFY(registry.queried.isEmpty());
    // A key that did not open has no handle to give back, so closing it would be an error.
    QCOMPARE(registry.closes, 0);

    // A key that opens but lacks the value: not found, and the key is closed.
    text = QStringLiteral("caller's");
    QVERIFY(!GetKeyValue(registry, RegistryRoot::LocalMachine, QString(InfoKey), "OTHER", text));
    QCOMPARE(text, QString());
    QCOMPARE(registry.closes, 1);
}

// "queried" lists the values asked for as key|value in order, which shows whether the second key
// was reached. A key that does not open leaves no entry.
void TestSysInfo::startSysInfo_data()
{
    QTest::addColumn<bool>("infoKey");
    QTest::addColumn<QByteArray>("pathValue");
    QTest::addColumn<bool>("locationKey");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QStringList>("queried");

    const QByteArray path = "C:\\Tools\\info.exe";
    QTest::newRow("PATH present: started, second key not read")
        << true << path << true << QStringList{QString(path)} << QStringList{InfoKey + "|PATH"};
    QTest::newRow("only the second key, no MSINFO32.EXE in its folder")
        << false << QByteArray() << true << QStringList{} << QStringList{LocationKey + "|MSINFO"};
    QTest::newRow("neither key") << false << QByteArray() << false << QStringList{}
                                 << QStringList{};
    // An empty PATH still counts as found, so the second key is not tried and the user gets the
    // message.
    QTest::newRow("PATH found but empty: nothing to start")
        << true << QByteArray() << true << QStringList{} << QStringList{InfoKey + "|PATH"};
}

void TestSysInfo::startSysInfo()
{
    QFETCH(bool, infoKey);
    QFETCH(QByteArray, pathValue);
    QFETCH(bool, locationKey);
    QFETCH(QStringList, started);
    QFETCH(QStringList, queried);

    // An existing folder, so that the row with only the second key fails for want of the program
    // file and not for want of the folder.
    QTemporaryDir folder; // holds no MSINFO32.EXE
    QVERIFY(folder.isValid());
    FakeRegistry registry;
    if (infoKey)
        registry.setText(InfoKey, "PATH", pathValue);
    if (locationKey)
        registry.setText(LocationKey, "MSINFO", folder.path().toLocal8Bit());
    fixture::RecordingLauncher launcher;
    fixture::RecordingMessages messages;

    StartSysInfo(registry, launcher, messages);

    QCOMPARE(launcher.started, started);
    QStringList asked;
    for (const QByteArray &q : registry.queried)
        asked.append(QString(q));
    QCOMPARE(asked, queried);
    // Exactly one of the two happens: a program is started, or the message is shown once.
    QCOMPARE(messages.shown, started.isEmpty() ? QStringList{Unavailable} : QStringList{});
    QVERIFY(registry.open.isEmpty());
    for (std::uint32_t rights : registry.rights)
        QCOMPARE(rights, RegistryKeyRead);
}

// Runs the lookup twice on the same registry, first with a folder under the program's name and
// then with a file, to show that existing is not enough.
void TestSysInfo::programInTheSecondKeysFolder()
{
    // The folder and the file name are joined with a backslash, as the
    // registry's paths are written; that name is what must exist as a file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("msinfo"));
    // Where the backslash is no path separator, as on Linux, this is one file name inside dir,
    // "msinfo\MSINFO32.EXE", and no msinfo folder is needed.
    const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
    FakeRegistry registry;
    registry.setText(LocationKey, "MSINFO", folder.toLocal8Bit());
    fixture::RecordingLauncher launcher;
    fixture::RecordingMessages messages;

    // A folder of that name is not a program.
    QVERIFY(QDir().mkpath(program));
    StartSysInfo(registry, launcher, messages);
    QVERIFY(launcher.started.isEmpty());
    QCOMPARE(messages.shown, QStringList{Unavailable});

    // The name has to be free again before a file can be created under it.
    QVERIFY(QDir().rmdir(program));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Drops the message of the first run, so that the check below sees the second run only.
    messages.shown.clear();
    StartSysInfo(registry, launcher, messages);
    QCOMPARE(launcher.started, QStringList{program});
    QVERIFY(messages.shown.isEmpty());
    // Two runs, each trying the first key and then the second.
    QCOMPARE(registry.opened, (QList<QByteArray>{InfoKey, LocationKey, InfoKey, LocationKey}));
}

// When the program named by PATH does not start, the user is told. The second key is no fallback
// for this case and is not even opened.
void TestSysInfo::aStartThatFailsIsReported()
{
    FakeRegistry registry;
    registry.setText(InfoKey, "PATH", "C:\\Tools\\gone.exe");
    fixture::RecordingLauncher launcher;
    // The launcher still records the attempt, but reports that it failed.
    launcher.starts = false;
    fixture::RecordingMessages messages;

    StartSysInfo(registry, launcher, messages);

    QCOMPARE(launcher.started, QStringList{"C:\\Tools\\gone.exe"});
    QCOMPARE(messages.shown, QStringList{Unavailable});
    QVERIFY(!registry.opened.contains(LocationKey));
}

QTEST_GUILESS_MAIN(TestSysInfo)
#include "test_sysinfo.moc"
