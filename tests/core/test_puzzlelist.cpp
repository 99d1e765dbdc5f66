// Puzzle lists into collection files and records out of them (--import and
// --export): the records compared byte for byte with the layout written out
// by hand, on real files.
#include "collection/puzzlelist.h"
#include "filefixture.h"
#include "puzzletexts.h"
#include "recordingmessages.h"

#include <QFileInfo>
#include <QTest>
#include <optional>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

const QString A = PuzzleLine;
const QString B = OtherPuzzleLine;
const QByteArray Missing; // a file that does not exist (a null array)

// The export line of sampleRecord(n).
QString sampleLine(int n)
{
    QString cells;
    for (int k = 0; k < 81; ++k)
        cells += (k + n) % 10 == 0 ? QChar(u'.') : QChar(u'0' + (k + n) % 10);
    return QStringLiteral("%1\t%2\t3\tNo.%2\n").arg(cells).arg(n);
}

} // namespace

class TestPuzzleList : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void importsLists_data();
    void importsLists();
    void longListSaysHowFarItIs();
    void refusedFileIsLeftAsItWas_data();
    void refusedFileIsLeftAsItWas();
    void numbersEndAtTheLastProblemNumber();

    void exportsRecords_data();
    void exportsRecords();
    void exportOfAMissingFileCreatesNothing();
    void exportGivesTheImportedListBack();

    void listFileEncodings_data();
    void listFileEncodings();

private:
    OpenFolder m_folder;
    QString m_file;
    RecordingMessages m_messages;
};

void TestPuzzleList::init()
{
    m_file = m_folder.path(QStringLiteral("%1.dat").arg(QTest::currentDataTag()));
    m_file.replace(QLatin1Char(' '), QLatin1Char('_'));
    QFile::remove(m_file);
    m_messages.shown.clear();
}

void TestPuzzleList::importsLists_data()
{
    QTest::addColumn<QByteArray>("before"); // the file's bytes, Missing for none
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("said"); // in the messages, in this order

    const QByteArray two = sampleRecords(2);
    const QString written = QStringLiteral("何も書き込んでいません");
    QTest::newRow("one-line puzzles, new file")
        << Missing << A + "\n" + B + "\n"
        << true << puzzleRecord(1, A) + puzzleRecord(2, B)
        << QStringList{"2問を追加しました（問題番号 1～2）。"};
    QTest::newRow("after two records") << two << A << true << two + puzzleRecord(3, A)
                                       << QStringList{"1問を追加しました（問題番号 3）。"};
    QTest::newRow("over a torn record at the end")
        << two + QByteArray(100, 'x') << A + "\r\n" + B << true
        << two + puzzleRecord(3, A) + puzzleRecord(4, B) << QStringList{"問題番号 3～4"};
    QTest::newRow("grid drawing") << Missing << boxedGrid(B) << true << puzzleRecord(1, B)
                                  << QStringList{"1問を追加しました"};
    QStringList forms;
    QByteArray each;
    for (const auto &form : puzzleForms(B)) {
        forms << form.second;
        each += puzzleRecord(int(forms.size()), B);
    }
    QTest::newRow("every form, one after another")
        << Missing << forms.join("\n") << true << each
        << QStringList{QStringLiteral("%1問を追加しました").arg(forms.size())};
    QTest::newRow("mixed") << Missing
                           << "# three\n" + A + "\n" + gridDrawing(B, true) + "\n[Puzzle]\n" +
                                  inRows(A, "\n") + "\n" + ssGrid(B)
                           << true
                           << puzzleRecord(1, A) + puzzleRecord(2, B) + puzzleRecord(3, A) +
                                  puzzleRecord(4, B)
                           << QStringList{"4問を追加しました"};
    QTest::newRow("a description") << two << A + "  朝の問題 |\n" + B + "\tNo. 2" << true
                                   << two + puzzleRecord(3, A, "\x92\xA9\x82\xCC\x96\xE2\x91\xE8") +
                                          puzzleRecord(4, B, "No. 2")
                                   << QStringList{"2問を追加しました"};
    QTest::newRow("a description longer than the field")
        << Missing << A + " " + QString(30, QChar(0x3042)) << true
        << puzzleRecord(1, A, QByteArray("\x82\xA0").repeated(25)) << QStringList{};
    QTest::newRow("a line --export wrote")
        << Missing << A + "\t7\t5\t初級  \n" + B + "\t8\t12\t" << true
        << puzzleRecord(1, A, "\x8F\x89\x8B\x89", "5") + puzzleRecord(2, B, {}, "12")
        << QStringList{};
    QTest::newRow("a bad puzzle in the middle")
        << two << A + "\n" + B.left(80) + "\n" + A + "\n" + B << false << two
        << QStringList{"2行目の問題：マスが多すぎます（81マス目のすぐ後に「3」があります）。",
                       "読めない問題が1問ある", written};
    QTest::newRow("each bad puzzle named")
        << Missing << A.left(40) + "x" + A.mid(40) + "\n" + B + "\n" + inRows(A, "\n").left(30)
        << false << Missing
        << QStringList{"1行目の問題：「x」はマスとして読めない文字です。",
                       "3行目の問題：81マスの数字（1～9、空きマスは 0 か . か -）が必要ですが、"
                       "見つかったのは27マスです。",
                       "読めない問題が2問ある", written};
    QTest::newRow("an empty list")
        << two << QString() << true << two << QStringList{"リストに問題がありません。"};
    QTest::newRow("an empty list, new file")
        << Missing << "# nothing yet\n\n"
        << true << Missing << QStringList{"リストに問題がありません。"};
}

void TestPuzzleList::importsLists()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, list);
    QFETCH(bool, stored);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, said);
    if (!before.isNull())
        writeFile(m_file, before);
    QCOMPARE(ImportPuzzleList(list, m_file, m_messages), stored);
    QCOMPARE(QFileInfo::exists(m_file), !after.isNull());
    QCOMPARE(readFile(m_file), after);
    const QString messages = m_messages.shown.join('\n');
    qsizetype from = 0;
    for (const QString &part : said) {
        from = messages.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(messages));
    }
}

void TestPuzzleList::longListSaysHowFarItIs()
{
    QString list;
    for (int i = 0; i < 5001; ++i)
        list += (i % 2 ? A : B) + '\n';
    QVERIFY(ImportPuzzleList(list, m_file, m_messages));
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown[0],
             QStringLiteral("5001問を読み取りました。問題集ファイルに書き込んでいます…"));
    QCOMPARE(m_messages.shown[1], QStringLiteral("5001問を追加しました（問題番号 1～5001）。"));
    const QByteArray bytes = readFile(m_file);
    QCOMPARE(bytes.size(), 5001 * 255);
    QCOMPARE(bytes.mid(5000 * 255), puzzleRecord(5001, B));
}

void TestPuzzleList::refusedFileIsLeftAsItWas_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << "read-only"
                                    << "読み取り専用のファイルです。";
    QTest::newRow("missing folder") << "missing folder"
                                    << "がありません。";
    if (fileSizeLimits)
        QTest::newRow("a file-size limit in the middle of the write") << "size limit"
                                                                      << "ファイルは元のままです。";
}

void TestPuzzleList::refusedFileIsLeftAsItWas()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    const QByteArray two = sampleRecords(2);
    QString path = m_file;
    if (how == "missing folder") {
        path = m_folder.path("nowhere/problems.dat");
    } else {
        writeFile(path, two);
    }
    const QString list = A + "\n" + B + "\n" + A;
    std::optional<Unprivileged> nobody;
    std::optional<FileSizeLimit> limit;
    if (how == "read-only") {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);
        nobody.emplace();
    } else if (how == "size limit") {
        limit.emplace(2 * 255 + 300); // one record and a piece of the next
    }
    const bool stored = ImportPuzzleList(list, path, m_messages);
    nobody.reset();
    limit.reset();
    QVERIFY(!stored);
    expectOneMessage(m_messages, {QDir::toNativeSeparators(path), reason});
    if (how == "missing folder")
        QVERIFY(!QFileInfo::exists(m_folder.path("nowhere")));
    else
        QCOMPARE(readFile(path), two);
}

void TestPuzzleList::numbersEndAtTheLastProblemNumber()
{
    // 99,998 records (a sparse file): the next free number is 99,999, the last
    // that the five-byte number field holds.
    writeFile(m_file, QByteArray());
    QFile file(m_file);
    QVERIFY(file.resize(qint64(99998) * 255));
    QVERIFY(!ImportPuzzleList(A + "\n" + B, m_file, m_messages));
    QCOMPARE(QFileInfo(m_file).size(), qint64(99998) * 255);
    QVERIFY2(m_messages.shown.last().contains("問題番号が99999を超える"),
             qPrintable(m_messages.shown.last()));
    QVERIFY(ImportPuzzleList(A, m_file, m_messages));
    QCOMPARE(readFile(m_file).mid(99998 * 255), puzzleRecord(99999, A));
}

void TestPuzzleList::exportsRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lines");

    QTest::newRow("empty file") << QByteArray("") << QString();
    QTest::newRow("records") << sampleRecords(3) << sampleLine(1) + sampleLine(2) + sampleLine(3);
    QTest::newRow("a gap record left out")
        << sampleRecord(1) + QByteArray(255, '\0') + sampleRecord(3)
        << sampleLine(1) + sampleLine(3);
    QTest::newRow("a torn record at the end left out")
        << sampleRecords(2) + QByteArray(100, '7') << sampleLine(1) + sampleLine(2);
    QByteArray odd = puzzleRecord(12, A, " \x92\xA9\tA  B", "10");
    odd.replace(5, 2, "12"); // a cell "12" is no digit
    odd.replace(7, 2, "x "); // nor is a letter
    QTest::newRow("cells that are no digit, a tab, spaces kept inside")
        << odd << "..." + A.mid(3) + "\t12\t10\t 朝 A  B\n";
}

void TestPuzzleList::exportsRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lines);
    writeFile(m_file, bytes);
    const std::optional<QByteArray> out = ExportCollection(m_file, m_messages);
    QVERIFY(out);
    QCOMPARE(QString::fromUtf8(*out), lines);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readFile(m_file), bytes);
}

void TestPuzzleList::exportOfAMissingFileCreatesNothing()
{
    QVERIFY(!ExportCollection(m_file, m_messages));
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(QStringLiteral("ファイルがありません。")));
    QVERIFY(!QFileInfo::exists(m_file));
}

void TestPuzzleList::exportGivesTheImportedListBack()
{
    const QString list = A + "  朝の問題\n" + gridDrawing(B, true) + "\n" + A + "\tNo.3\n";
    QVERIFY(ImportPuzzleList(list, m_file, m_messages));
    const std::optional<QByteArray> out = ExportCollection(m_file, m_messages);
    QVERIFY(out);
    QCOMPARE(QString::fromUtf8(*out),
             A + "\t1\t3\t朝の問題\n" + B + "\t2\t3\t\n" + A + "\t3\t3\tNo.3\n");
    // And the exported lines make the same file again.
    const QString again = m_folder.path("again.dat");
    QFile::remove(again);
    QVERIFY(ImportPuzzleList(QString::fromUtf8(*out), again, m_messages));
    QCOMPARE(readFile(again), readFile(m_file));
}

void TestPuzzleList::listFileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8") << (A + " 朝").toUtf8() << A + " 朝";
    QTest::newRow("UTF-8 with a byte order mark")
        << "\xEF\xBB\xBF" + (A + " 朝").toUtf8() << A + " 朝";
    QTest::newRow("code page 932") << A.toLatin1() + " \x92\xA9\x81\x60" << A + " 朝～";
}

void TestPuzzleList::listFileEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    writeFile(m_file, bytes);
    QCOMPARE(ReadListFile(m_file, m_messages), std::optional<QString>(text));
    QFile::remove(m_file);
    QVERIFY(!ReadListFile(m_file, m_messages));
    QVERIFY(m_messages.shown.last().contains(QStringLiteral("ファイルがありません。")));
}

QTEST_GUILESS_MAIN(TestPuzzleList)
#include "test_puzzlelist.moc"
