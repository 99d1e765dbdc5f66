// Lists read as --import reads them: encodings, bad bytes named on their
// own line, block edges of every size, lists that fill the file or never
// end, and what is no list file at all.
#include "collection/boardrecord.h"
#include "filefixture.h"
#include "listimports.h"
#include "lists/puzzletext.h"
#include "puzzletexts.h"
#include "recordingmessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <optional>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

const QString A = PuzzleLine;
const QString B = OtherPuzzleLine;

} // namespace

class TestListReading : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void readsListFiles_data();
    void readsListFiles();
    void refusesWhatIsNoListFile_data();
    void refusesWhatIsNoListFile();
    void stopsAtAListLongerThanTheFileTakes();
    void readsAcrossBlockEdges_data();
    void readsAcrossBlockEdges();
    void listThatExactlyFillsTheFile();
    void stopsAtEndlessText();

private:
    OpenFolder m_folder;
    QString m_file;
    RecordingMessages m_messages;
};

void TestListReading::init()
{
    m_file = m_folder.path(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    QFile::remove(m_file);
    m_messages.shown.clear();
}

void TestListReading::readsListFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("description"); // of the one puzzle; "!" and words when refused
    const QByteArray a = A.toLatin1();
    // Code page 932 after a first block of plain lines: the file is read
    // again from its start.
    QByteArray late;
    while (late.size() < 70 * 1024)
        late += a + "\n";
    late += a + " \x92\xA9\x81\x60";
    QTest::newRow("UTF-8") << (A + " 朝").toUtf8() << "朝";
    QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + (A + " 朝").toUtf8() << "朝";
    const QByteArray cp932 = a + " \x92\xA9\x81\x60";
    QTest::newRow("code page 932") << cp932 << "朝～";
    QTest::newRow("code page 932 past the first block") << late << "朝～";
    auto utf16 = [](const QString &text, bool little) {
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            bytes.append(little ? low : high).append(little ? high : low);
        }
        return bytes;
    };
    QTest::newRow("UTF-16 little-endian") << utf16(A + " 朝\r\n", true) << "朝";
    QTest::newRow("UTF-16 big-endian") << utf16(A + " 朝\r\n", false) << "朝";
    const QString noEncoding = "行目に文字として読めないバイトがあります。";
    QTest::newRow("UTF-16 without a mark") << utf16(A, true).mid(2) << "!1" + noEncoding;
    const QByteArray noText = a + "\n\x80\xFF\xFE\x01";
    QTest::newRow("bytes that are no text") << noText << "!2" + noEncoding;
    const QByteArray badByte = "\xEF\xBB\xBF" + a + "\n" + a + " \xFF";
    QTest::newRow("UTF-8 with a mark, then a bad byte") << badByte << "!2" + noEncoding;
    QTest::newRow("a line longer than any puzzle")
        << a + "\n" + QByteArray(5000, ' ') + a << "!2行目が4096文字を超えています。";
}

void TestListReading::readsListFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);
    const QString list = m_folder.path("list.txt");
    writeFile(list, bytes);
    const std::optional<PuzzleListReading> read =
        ReadPuzzleListFile(list, MaxProblemNumber, m_messages);
    if (description.startsWith('!')) {
        QVERIFY(!read);
        expectOneMessage(m_messages, {"リストファイルを読み込めません。",
                                      QDir::toNativeSeparators(list), description.mid(1)});
        return;
    }
    QVERIFY2(read, qPrintable(m_messages.shown.join('\n')));
    QVERIFY(!read->puzzles.isEmpty());
    QCOMPARE(read->puzzles.last().description, description);
    QCOMPARE(*read->puzzles.last().digits, *readPuzzleText(A).digits);
}

void TestListReading::refusesWhatIsNoListFile_data()
{
    QTest::addColumn<QString>("path"); // "folder" for a folder made here
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder"
                              << "ファイルではなくフォルダです。";
    QTest::newRow("missing") << "missing.txt"
                             << "ファイルがありません。";
#ifdef Q_OS_WIN
    QTest::newRow("the null device") << "NUL"
                                     << "装置（デバイス）の名前で、ファイルではありません。";
    QTest::newRow("a device name with an extension")
        << "com1.txt"
        << "装置（デバイス）の名前で、ファイルではありません。";
#else
    QTest::newRow("the zero device") << "/dev/zero"
                                     << "装置（デバイス）で、ファイルではありません。";
    QTest::newRow("the random device") << "/dev/urandom"
                                       << "装置（デバイス）で、ファイルではありません。";
#endif
}

void TestListReading::refusesWhatIsNoListFile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    if (path == "folder") {
        path = m_folder.path("lists");
        QVERIFY(QDir().mkpath(path));
    } else if (!path.startsWith('/')) {
        path = m_folder.path(path);
    }
    QVERIFY(!ReadPuzzleListFile(path, MaxProblemNumber, m_messages));
    expectOneMessage(m_messages,
                     {"リストファイルを読み込めません。", QDir::toNativeSeparators(path), reason});
}

void TestListReading::stopsAtAListLongerThanTheFileTakes()
{
    // 99,990 records: room for 9 more.
    writeFile(m_file, QByteArray());
    QFile file(m_file);
    QVERIFY(file.resize(qint64(99990) * 255));
    QCOMPARE(roomInCollection(m_file), 9);
    QString text;
    for (int i = 0; i < 20; ++i)
        text += A + '\n';
    const QString list = m_folder.path("twenty.txt");
    writeFile(list, text.toUtf8());
    QVERIFY(!ReadPuzzleListFile(list, roomInCollection(m_file), m_messages));
    expectOneMessage(m_messages, {QDir::toNativeSeparators(list), "あと9問しか追加できません",
                                  "何も書き込んでいません"});
    QCOMPARE(QFileInfo(m_file).size(), qint64(99990) * 255);
    // A full file takes none.
    QVERIFY(file.resize(qint64(99999) * 255));
    QCOMPARE(roomInCollection(m_file), 0);
    m_messages.shown.clear();
    QVERIFY(!importText(A, m_file, m_messages));
    expectOneMessage(m_messages, {"問題番号 99999 まで入っていて、もう追加できません。"});
    QCOMPARE(QFileInfo(m_file).size(), qint64(99999) * 255);
}

void TestListReading::readsAcrossBlockEdges_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("puzzles");      // read, or 0 when refused
    QTest::addColumn<QString>("expected"); // the last one's description, or the message's words
    const QByteArray a = A.toLatin1();
    const QByteArray b = B.toLatin1();
    const QByteArray rows = inRows(B, "\r\n").toLatin1();
    const QByteArray asa = "\x92\xA9";  // 朝 in code page 932
    const QByteArray gyou = "\xEA\x9F"; // 堯: its first two bytes begin a UTF-8 character
    const QString wide = A + " 朝\r\n" + B + " 夜\r\n";
    QByteArray utf16;
    for (const QChar c : wide)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    // Every block size from 1 up is a table row of its own for the cases
    // where the edge matters; the default size for the long ones.
    for (const int size : {1, 2, 3, 10, 11, 83, 84}) {
        const QString tag = QStringLiteral(" (blocks of %1)").arg(size);
        QTest::newRow(qPrintable("a grid in CR LF lines" + tag))
            << a + "\r\n" + rows << size << 2 << "";
        QTest::newRow(qPrintable("code page 932 characters" + tag))
            << a + " " + asa + gyou + "\r\n" + b + " " + gyou + asa << size << 2
            << QStringLiteral("堯朝");
        QTest::newRow(qPrintable("UTF-16 with CR LF" + tag))
            << QByteArray("\xFF\xFE") + utf16 << size << 2 << QStringLiteral("夜");
        QTest::newRow(qPrintable("a byte order mark in the middle" + tag))
            << "\xEF\xBB\xBF" + a + " 朝\n" + "\xEF\xBB\xBF" + b + " 夜\n"
            << size << 2 << QStringLiteral("夜");
    }
    QByteArray fiveHundred;
    for (int i = 1; i <= 500; ++i)
        fiveHundred += (i == 10 ? a + " \xFF" : a) + "\n";
    QByteArray fiveThousand;
    for (int i = 1; i <= 5000; ++i)
        fiveThousand += (i == 4000 ? b + " \x80" : b) + "\n";
    QByteArray zero;
    for (int i = 1; i <= 20; ++i)
        zero += (i == 10 ? a + QByteArray(" \0", 2) : a) + "\n";
    const QString notText = QStringLiteral("%1行目に文字として読めないバイトがあります。");
    for (const int size : {7, int(ListBlockSize)}) {
        const QString tag = QStringLiteral(" (blocks of %1)").arg(size);
        QTest::newRow(qPrintable("a bad byte on line 10 of 500" + tag))
            << fiveHundred << size << 0 << notText.arg(10);
        QTest::newRow(qPrintable("a bad byte on line 4000 of 5000" + tag))
            << fiveThousand << size << 0 << notText.arg(4000);
        QTest::newRow(qPrintable("a zero byte on line 10" + tag))
            << zero << size << 0 << notText.arg(10);
    }
    // A UTF-8 list with one line in code page 932: that line is refused, the
    // list is not read again as code page 932.
    QTest::newRow("a code page 932 line in a UTF-8 list")
        << (A + " 日本\n" + B + "\n").toUtf8() + a + " " + asa + "\n"
        << int(ListBlockSize) << 0
        << QStringLiteral("3行目は UTF-8 ではありません（それより前の行は UTF-8 です）。");
    QByteArray late;
    while (late.size() < 70 * 1024)
        late += (A + " 日本\n").toUtf8();
    late += a + " " + asa + "\n";
    QTest::newRow("a code page 932 line past the first block of a UTF-8 list")
        << late << int(ListBlockSize) << 0 << QStringLiteral("行目は UTF-8 ではありません");
    // ASCII reads alike in both: the first line that is not ASCII decides.
    QTest::newRow("code page 932 after ASCII lines")
        << a + "\n" + b + "\n" + a + " " + asa << 5 << 3 << QStringLiteral("朝");
}

void TestListReading::readsAcrossBlockEdges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, blockSize);
    QFETCH(int, puzzles);
    QFETCH(QString, expected);
    const std::optional<PuzzleListReading> read = readBytes(bytes, m_messages, blockSize);
    if (puzzles == 0) {
        QVERIFY(!read);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown.first().contains(expected), qPrintable(m_messages.shown.first()));
        return;
    }
    QVERIFY2(read, qPrintable(m_messages.shown.join('\n')));
    QCOMPARE(read->puzzles.size(), puzzles);
    QCOMPARE(read->puzzles.last().description, expected);
    QVERIFY(read->notes.isEmpty()); // no line skipped
}

void TestListReading::listThatExactlyFillsTheFile()
{
    // 99,990 records: room for 9 more, and a list of 9 takes it all.
    writeFile(m_file, QByteArray());
    QFile file(m_file);
    QVERIFY(file.resize(qint64(99990) * 255));
    QByteArray list;
    for (int i = 0; i < 9; ++i)
        list += inRows(i % 2 ? A : B, "\n").toLatin1() + "\n";
    for (const qint64 size : {qint64(1), qint64(82), ListBlockSize}) {
        QVERIFY(file.resize(qint64(99990) * 255));
        m_messages.shown.clear();
        QVERIFY2(importBytes(list, m_file, m_messages, size),
                 qPrintable(m_messages.shown.join('\n')));
        QCOMPARE(QFileInfo(m_file).size(), qint64(99999) * 255);
        QCOMPARE(readFile(m_file).mid(99998 * 255), puzzleRecord(99999, B));
    }
}

namespace {

// An endless run of "y" lines, as `yes` writes them.
class EndlessLines : public QIODevice
{
public:
    EndlessLines() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 given = 0;

protected:
    qint64 readData(char *data, qint64 size) override
    {
        for (qint64 i = 0; i < size; ++i)
            data[i] = (given + i) % 2 ? '\n' : 'y';
        given += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

void TestListReading::stopsAtEndlessText()
{
    EndlessLines lines;
    QVERIFY(
        !ReadPuzzleListDevice(lines, QStringLiteral("（標準入力）"), MaxProblemNumber, m_messages));
    expectOneMessage(m_messages, {"10000000行続けて問題のない行があります", "読むのをやめました"});
    QVERIFY(lines.given < 21 * 1000 * 1000);
}

QTEST_GUILESS_MAIN(TestListReading)
#include "test_listreading.moc"
