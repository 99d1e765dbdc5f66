// Puzzle lists into collection files and records out of them (--import and
// --export): the records compared byte for byte with the layout written out
// by hand, on real files.
#include "collection/boardrecord.h"
#include "filefixture.h"
#include "listforms.h"
#include "listimports.h"
#include "lists/listexport.h"
#include "lists/listimport.h"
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

// The expected bytes and lines below are built by joining these two 81-character lines, so both
// have to stay valid and unsolved puzzles.
const QString A = PuzzleLine;
const QString B = OtherPuzzleLine;
const QByteArray Missing; // a file that does not exist (a null array)

// The export line of sampleRecord(n).
QString sampleLine(int n)
{
    QString cells;
    // Cell k holds (k + n) mod 10, and 0 stands for an empty cell. For n = 1 the line begins
    // 123456789.123, for n = 2 it begins 23456789.1234.
    for (int k = 0; k < 81; ++k)
        cells += (k + n) % 10 == 0 ? QChar(u'.') : QChar(u'0' + (k + n) % 10);
    // The second arg() fills both places marked %2, so n is the problem number and also the end of
    // the description: n = 2 gives "2", "3" and "No.2".
    return QStringLiteral("%1\t%2\t3\tNo.%2\n").arg(cells).arg(n);
}

} // namespace

// Each test builds a collection file byte by byte, runs an import or export on it, then compares
// the file, the returned text and the recorded messages. The functions share one folder, one path
// and one message recorder, which init() resets before every function and every data row, so no
// test depends on what another left behind.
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
    void exportReadsPastHoles();
    void exportOfAMissingFileCreatesNothing();
    void exportGivesTheImportedListBack();
    void exportRefusesWhatIsNoCollectionFile();

    void importsRealListForms_data();
    void importsRealListForms();
    void refusesBadLists_data();
    void refusesBadLists();
    void namesAtMostTwentyBadPuzzles();

private:
    OpenFolder m_folder;
    QString m_file;
    RecordingMessages m_messages;
};

void TestPuzzleList::init()
{
    // The data row's tag becomes the file name. Functions without rows have no tag and so share
    // one name, which is why the old file has to be removed below.
    m_file = m_folder.path(QStringLiteral("%1.dat").arg(QTest::currentDataTag()));
    m_file.replace(QLatin1Char(' '), QLatin1Char('_'));
    QFile::remove(m_file);
    // Several tests count the messages or look at the first one, so none may be left from the row
    // before.
    m_messages.shown.clear();
}

void TestPuzzleList::importsLists_data()
{
    QTest::addColumn<QByteArray>("before"); // the file's bytes, Missing for none
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("said"); // in the messages, in this order

    // Two whole records of 255 bytes, 510 bytes in all, for the rows that start from a file
    // already in use.
    const QByteArray two = sampleRecords(2);
    const QString written = QStringLiteral("何も書き込んでいません");
    QTest::newRow("one-line puzzles, new file")
        << Missing << A + "\n" + B + "\n"
        << true << puzzleRecord(1, A) + puzzleRecord(2, B)
        << QStringList{"2問を追加しました（問題番号 1～2）。"};
    // Numbering goes on from the records in the file: two are there, so the puzzle becomes number
    // 3 and the first 510 bytes stay as they were.
    QTest::newRow("after two records") << two << A << true << two + puzzleRecord(3, A)
                                       << QStringList{"1問を追加しました（問題番号 3）。"};
    // The file is 610 bytes long, two whole records and 100 bytes of a third. The new record 3 has
    // to start at byte 510, over the torn piece, and not after it. The list also mixes a CR LF
    // break with a last line that has none.
    QTest::newRow("over a torn record at the end")
        << two + sampleRecord(3).left(100) << A + "\r\n" + B << true
        << two + puzzleRecord(3, A) + puzzleRecord(4, B) << QStringList{"問題番号 3～4"};
    QTest::newRow("grid drawing") << Missing << boxedGrid(B) << true << puzzleRecord(1, B)
                                  << QStringList{"1問を追加しました"};
    // The forms are joined by a single line break, so the reader has to find for itself where one
    // puzzle ends and the next begins.
    QStringList forms;
    QByteArray each;
    for (const auto &form : puzzleForms(B)) {
        forms << form.second;
        // The form is appended before its size is taken, so the first one gets record number 1.
        each += puzzleRecord(int(forms.size()), B);
    }
    QTest::newRow("every form, one after another")
        << Missing << forms.join("\n") << true << each
        << QStringList{QStringLiteral("%1問を追加しました").arg(forms.size())};
    // One-line puzzles, a framed drawing, bare rows and an .ss grid in one list. The comment line
    // and the [Puzzle] header between them must neither become records nor take up a number.
    QTest::newRow("mixed") << Missing
                           << "# three\n" + A + "\n" + gridDrawing(B, true) + "\n[Puzzle]\n" +
                                  inRows(A, "\n") + "\n" + ssGrid(B)
                           << true
                           << puzzleRecord(1, A) + puzzleRecord(2, B) + puzzleRecord(3, A) +
                                  puzzleRecord(4, B)
                           << QStringList{"4問を追加しました"};
    // The spaces around a description and the bar closing it are dropped, and what remains is
    // stored in CP932. "No. 2" is plain description: that puzzle still becomes record 4.
    QTest::newRow("a description") << two << A + "  朝の問題 |\n" + B + "\tNo. 2" << true
                                   << two + puzzleRecord(3, A, "\x92\xA9\x82\xCC\x96\xE2\x91\xE8") +
                                          puzzleRecord(4, B, "No. 2")
                                   << QStringList{"2問を追加しました"};
    // Thirty characters of two bytes each make 60 bytes, and the field holds 50, so 25 of them are
    // kept. The é has no CP932 code and is stored as a question mark. The messages count the
    // puzzles concerned, one for each kind of loss.
    QTest::newRow("a description longer than the field, one CP932 lacks")
        << Missing << A + " " + QString(30, QChar(0x3042)) + "\n" + B + " caf\u00E9" << true
        << puzzleRecord(1, A, QByteArray("\x82\xA0").repeated(25)) + puzzleRecord(2, B, "caf?")
        << QStringList{"2問を追加しました", "1問の説明を50バイトに短くしました。",
                       "1問の説明にシフトJIS（コードページ 932）にない文字があり"};
    // A blank difficulty is the default one; the description is kept as it
    // stands, leading spaces too.
    QTest::newRow("a line --export wrote")
        << Missing
        << A + "\t7\t5\t初級  \n" + B + "\t8\t12\t\n" + A + "\t9\t\t\n" + B + "\t10\t\t  x" << true
        << puzzleRecord(1, A, "\x8F\x89\x8B\x89", "5") + puzzleRecord(2, B, {}, "12") +
               puzzleRecord(3, A) + puzzleRecord(4, B, "  x")
        << QStringList{"4問を追加しました"};
    // The problem number in an exported line is not taken over: the lines numbered 7 and 8 below
    // become records 1 and 2.
    QByteArray diagonal = puzzleRecord(1, A, "\x8F\x89\x8B\x89", "5");
    // The diagonal mark is the byte right after the cells: 5 bytes of problem number and 81 cells
    // of 2 bytes put it at offset 5 + 162 = 167.
    diagonal[167] = '1';
    // The word 斜め is the diagonal mark only when a description field follows it. The first line
    // has five fields, so it is the mark; the second has four, so there the same word is the
    // description and the record stays an ordinary one.
    QTest::newRow("a diagonal line --export wrote")
        << Missing << A + "\t7\t5\t斜め\t初級\n" + B + "\t8\t3\t斜め" << true
        << diagonal + puzzleRecord(2, B, "\x8E\xCE\x82\xDF") << QStringList{"2問を追加しました"};
    // The message quotes skipped lines with their line numbers. The long first line is cut after
    // 40 characters and ends in an ellipsis, so one line of prose can't fill the message.
    QTest::newRow("text lines skipped and named")
        << Missing << "Gordon F. Royle, 49,151 puzzles with 17 entries\n" + A + "\nGrid 02\n" + B
        << true << puzzleRecord(1, A) + puzzleRecord(2, B)
        << QStringList{"2問を追加しました（問題番号 1～2）。",
                       "問題でない2行を読み飛ばしました（1行目「Gordon F. Royle, 49,151 puzzles "
                       "with 17 …」、3行目「Grid 02」）。"};
    QTest::newRow("every skipped line with a digit named")
        << Missing << "# a\n# b\n# c\nGrid 01\n" + A + "\n# d\nGrid 02\n" + B << true
        << puzzleRecord(1, A) + puzzleRecord(2, B)
        << QStringList{"問題でない6行を読み飛ばしました（1行目「# a」、2行目「# b」、3行目「# c」、"
                       "4行目「Grid 01」、7行目「Grid 02」ほか）。"};
    // A solution can follow its puzzle under a [Solution] header or as a second field on the same
    // line. Both kinds are dropped, which makes the count of two, and neither takes a problem
    // number.
    QTest::newRow("solutions dropped and counted")
        << Missing
        << sdkText(A) + "\n[Solution]\n" + inRows(PuzzleSolution, "\n") + "\n" + B + "," +
               PuzzleSolution
        << true << puzzleRecord(1, A) + puzzleRecord(2, B)
        << QStringList{"2問を追加しました", "解答2個は問題として追加していません。"};
    QTest::newRow("a bad puzzle in the middle")
        << two << A + "\n" + B.left(80) + "\n" + A + "\n" + B << false << two
        << QStringList{
               "2行目の問題：81マスの数字（1～9、空きマスは 0 か . か - か _）が必要ですが、"
               "見つかったのは80マスです。",
               "読めない問題が1問ある", written};
    // The inserted x makes the first fault a foreign character and not a wrong count. The last
    // puzzle is cut to 30 characters, which is three rows of nine cells with their line breaks,
    // hence a grid ending after 3 rows.
    QTest::newRow("each bad puzzle named")
        << Missing << A.left(40) + "x" + A.mid(40) + "\n" + B + "\n" + inRows(A, "\n").left(30)
        << false << Missing
        << QStringList{"1行目の問題：「x」はマスとして読めない文字です。",
                       "3行目の問題：盤が3行で終わっています（9行が必要です）。",
                       "読めない問題が2問ある", written};
    // A list with nothing in it counts as stored though it adds nothing. The file stays as it was,
    // and in the next row, where there was none, no empty file is created.
    QTest::newRow("an empty list")
        << two << QString() << true << two << QStringList{"リストに問題がありません。"};
    QTest::newRow("an empty list, new file")
        << Missing << "\n\n"
        << true << Missing << QStringList{"リストに問題がありません。"};
    // Unlike an empty or blank list, one with text but no puzzle is a failure: the message is the
    // same, the result is false.
    QTest::newRow("lines but no puzzle")
        << two << "# nothing yet\n\n"
        << false << two << QStringList{"リストに問題がありません。"};
}

void TestPuzzleList::importsLists()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, list);
    QFETCH(bool, stored);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, said);
    // Null means no file at all; an empty but non-null array would create an empty file.
    if (!before.isNull())
        writeFile(m_file, before);
    QCOMPARE(importText(list, m_file, m_messages), stored);
    // Checked apart from the bytes because Qt takes a null and an empty byte array as equal, so
    // the comparison below could not tell a missing file from an empty one.
    QCOMPARE(QFileInfo::exists(m_file), !after.isNull());
    QCOMPARE(readFile(m_file), after);
    // The expected parts may be spread over several messages, so they are searched in all of them
    // joined.
    const QString messages = m_messages.shown.join('\n');
    qsizetype from = 0;
    for (const QString &part : said) {
        // The search goes on from the last match, so a part that stands earlier than the one
        // before it is not found and the row fails. That is how the order is checked.
        from = messages.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(messages));
    }
}

void TestPuzzleList::longListSaysHowFarItIs()
{
    QString list;
    // Even indexes give B and odd ones A, so the last puzzle, index 5000, is B.
    for (int i = 0; i < 5001; ++i)
        list += (i % 2 ? A : B) + '\n';
    QVERIFY(importText(list, m_file, m_messages));
    // A list this long is announced before the write as well as after it, in this order.
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown[0],
             QStringLiteral("5001問を読み取りました。問題集ファイルに書き込んでいます…"));
    QCOMPARE(m_messages.shown[1], QStringLiteral("5001問を追加しました（問題番号 1～5001）。"));
    const QByteArray bytes = readFile(m_file);
    QCOMPARE(bytes.size(), 5001 * 255);
    // The last record starts at 5000 × 255. Comparing its bytes shows that the number 5001 and the
    // last puzzle of the list ended up together.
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
    // Added only where the flag says that file sizes can be limited; elsewhere the row would have
    // no way to make a write fail halfway.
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
    // Optional, so that a guard starts only in the case that needs it and can be ended before the
    // results are checked.
    std::optional<Unprivileged> nobody;
    std::optional<FileSizeLimit> limit;
    if (how == "read-only") {
        // Set before the guard below starts, while the test still acts as the file's owner. Read
        // permission for others keeps the file readable to another account, so that writing is
        // what fails.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);
        nobody.emplace();
    } else if (how == "size limit") {
        // The file holds 510 bytes and would need 1275 for three more records. At 810 bytes there
        // is room for the first new record and 45 bytes of the second, so the failure comes after
        // data has already been written.
        limit.emplace(2 * 255 + 300); // one record and a piece of the next
    }
    // The result is kept and checked only after both guards are gone, so the checks and the
    // reading back of the file run without the restrictions.
    const bool stored = importText(list, path, m_messages);
    nobody.reset();
    limit.reset();
    QVERIFY(!stored);
    expectOneMessage(m_messages, {QDir::toNativeSeparators(path), reason});
    // The missing folder must not be created on the way to the error.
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
    // Growing the file by resize() gives about 25 MB of zero bytes without writing the records one
    // by one.
    QVERIFY(file.resize(qint64(99998) * 255));
    // Two puzzles for one free number: the list is refused whole, and the first is not stored on
    // its own.
    QVERIFY(!importText(A + "\n" + B, m_file, m_messages));
    QCOMPARE(QFileInfo(m_file).size(), qint64(99998) * 255);
    QVERIFY2(
        m_messages.shown.last().contains("あと1問しか追加できませんが、リストには2行目までに2問"),
        qPrintable(m_messages.shown.last()));
    // A list read while the file had room, stored after it filled up: refused
    // before anything is said to be written.
    QString longList;
    for (int i = 0; i < 6000; ++i)
        longList += A + '\n';
    const std::optional<PuzzleListReading> read = readBytes(longList.toUtf8(), m_messages);
    QVERIFY(read);
    // Dropped so that the check below sees only what the storing step says.
    m_messages.shown.clear();
    // The limit is checked again when storing, because the reading says nothing about how full
    // this file is. With 6000 puzzles a progress message would come first if the check were made
    // too late.
    QVERIFY(!ImportPuzzleList(*read, m_file, m_messages));
    expectOneMessage(m_messages, {"問題番号が99999を超えるため追加できません"});
    QCOMPARE(QFileInfo(m_file).size(), qint64(99998) * 255);

    // The refusals above must not have used up the last number: a single puzzle still fits, as
    // 99,999, at offset 99,998 × 255.
    QVERIFY(importText(A, m_file, m_messages));
    QCOMPARE(readFile(m_file).mid(99998 * 255), puzzleRecord(99999, A));
}

void TestPuzzleList::exportsRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lines");

    // An empty file is a valid collection without records, so the export succeeds with no lines.
    // It differs from a missing file, which is an error.
    QTest::newRow("empty file") << QByteArray("") << QString();
    QTest::newRow("records") << sampleRecords(3) << sampleLine(1) + sampleLine(2) + sampleLine(3);
    // The record of zero bytes gives no line, and the one after it keeps its own number 3 instead
    // of moving up to 2.
    QTest::newRow("a gap record left out")
        << sampleRecord(1) + QByteArray(255, '\0') + sampleRecord(3)
        << sampleLine(1) + sampleLine(3);
    // The 100 bytes at the end look like digits, but less than 255 bytes is no record.
    QTest::newRow("a torn record at the end left out")
        << sampleRecords(2) + QByteArray(100, '7') << sampleLine(1) + sampleLine(2);
    // The first record of the file carries the number 12, and the line must show that stored
    // number and not the position.
    QByteArray odd = puzzleRecord(12, A, " \x92\xA9\tA  B", "10");
    // Cells start after the five-byte number and take two bytes each, so cell 0 is at offset 5 and
    // cell 1 at 7. The third dot of the expected line is an empty cell that A has anyway.
    odd.replace(5, 2, "12"); // a cell "12" is no digit
    odd.replace(7, 2, "x "); // nor is a letter
    QTest::newRow("cells that are no digit, a tab, spaces kept inside")
        << odd << "..." + A.mid(3) + "\t12\t10\t 朝 A  B\n";
    // Byte 167 set to '1' adds the field 斜め between the difficulty and the description, the same
    // five fields that the import reads as diagonal.
    QByteArray diagonal = puzzleRecord(4, A, "x");
    diagonal[167] = '1';
    QTest::newRow("a diagonal problem, marked") << diagonal << A + "\t4\t3\t斜め\tx\n";
    QTest::newRow("a CR, an LF and a form feed inside a description")
        << puzzleRecord(1, A, "A\rB\nC\fD") << A + "\t1\t3\tA B C D\n";
}

void TestPuzzleList::exportsRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lines);
    writeFile(m_file, bytes);
    const std::optional<QByteArray> out = ExportCollection(m_file, m_messages);
    QVERIFY(out);
    QCOMPARE(QString::fromUtf8(*out), lines);
    // Gaps, torn ends and odd cells are passed over without a message.
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readFile(m_file), bytes);
}

void TestPuzzleList::exportReadsPastHoles()
{
    // Records at the start, after a hole of 100,000 records and at the end:
    // the hole is left out, unread, and the records after it are there.
    writeFile(m_file, sampleRecord(1));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Record 1 takes index 0, so seeking to index 100,001 leaves 100,000 records unwritten between
    // them. The write that follows extends the file, and the gap reads as zeros.
    QVERIFY(file.seek(qint64(100001) * 255));
    QVERIFY(file.write(sampleRecord(2)) == 255);
    QVERIFY(file.write(sampleRecord(3)) == 255);
    // Closed before the export, so that the buffered records are in the file when it is read.
    file.close();
    const std::optional<QByteArray> out = ExportCollection(m_file, m_messages);
    QVERIFY(out);
    // The lines carry the numbers stored in the records, 2 and 3, though these stand more than
    // 100,000 places further on.
    QCOMPARE(QString::fromUtf8(*out), sampleLine(1) + sampleLine(2) + sampleLine(3));
    QVERIFY(m_messages.shown.isEmpty());
}

void TestPuzzleList::exportOfAMissingFileCreatesNothing()
{
    QVERIFY(!ExportCollection(m_file, m_messages));
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(QStringLiteral("ファイルがありません。")));
    // Asking for an export must not leave an empty collection behind.
    QVERIFY(!QFileInfo::exists(m_file));
}

void TestPuzzleList::exportRefusesWhatIsNoCollectionFile()
{
    // A list given where the collection file goes, as --export list.txt.
    QString list;
    for (int i = 0; i < 5; ++i)
        list += A + "\n" + B + "\n";
    // Two good records come first, so the fault is found at the third, which starts at byte 511
    // when counted from 1. The text after them is longer than a record and can't pass for a torn
    // end.
    writeFile(m_file, sampleRecords(2) + list.toUtf8());
    QVERIFY(!ExportCollection(m_file, m_messages));
    expectOneMessage(m_messages,
                     {"問題集ファイルを書き出せません。",
                      "問題集ファイルの形ではありません（3 番目の記録、511 バイト目から）。",
                      "sorabel --export FILE"});
}

void TestPuzzleList::exportGivesTheImportedListBack()
{
    // Four ways to give a puzzle: a description after spaces, a drawing without one, a description
    // after a tab, and a full exported line with its own difficulty.
    const QString list = A + "  朝の問題\n" + gridDrawing(B, true) + "\n" + A + "\tNo.3\n" + B +
                         "\t4\t7\t  two  spaces\n";
    QVERIFY(importText(list, m_file, m_messages));
    const std::optional<QByteArray> out = ExportCollection(m_file, m_messages);
    QVERIFY(out);
    // Puzzles without a difficulty come out with 3, and an empty description still has its tab, so
    // each of these lines has four fields.
    QCOMPARE(QString::fromUtf8(*out), A + "\t1\t3\t朝の問題\n" + B + "\t2\t3\t\n" + A +
                                          "\t3\t3\tNo.3\n" + B + "\t4\t7\t  two  spaces\n");
    // And the exported lines make the same file again, which exports the
    // same bytes.
    const QString again = m_folder.path("again.dat");
    // init() removes only m_file, so this second file has to be cleared here.
    QFile::remove(again);
    QVERIFY(importText(QString::fromUtf8(*out), again, m_messages));
    QCOMPARE(readFile(again), readFile(m_file));
    QCOMPARE(ExportCollection(again, m_messages), out);
}

void TestPuzzleList::importsRealListForms_data()
{
    QTest::addColumn<QString>("name");
    for (const ListForm &form : listForms())
        QTest::newRow(qPrintable(form.name)) << form.name;
}

void TestPuzzleList::importsRealListForms()
{
    QFETCH(QString, name);
    // Kept in a local list because both iterators given to find_if must belong to the same one.
    // The name comes from listForms() too, so the search finds an entry and the result can be
    // dereferenced.
    const QList<ListForm> forms = listForms();
    const ListForm form = *std::find_if(forms.begin(), forms.end(),
                                        [&](const ListForm &f) { return f.name == name; });
    const std::optional<PuzzleListReading> list =
        ReadPuzzleListFile(listFixturePath(name), roomInCollection(m_file), m_messages);
    QVERIFY2(list, qPrintable(m_messages.shown.join('\n')));
    QVERIFY(ImportPuzzleList(*list, m_file, m_messages));
    QString lines;
    // The problem numbers count from 1 in list order, whatever numbers the list itself carries.
    for (int i = 0; i < form.grids.size(); ++i)
        lines += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(form.grids[i])
                     .arg(i + 1)
                     .arg(form.difficulties[i], form.descriptions[i]);
    // A failed export becomes empty text, so the comparison fails with a readable difference
    // instead of reading an empty optional.
    QCOMPARE(QString::fromUtf8(ExportCollection(m_file, m_messages).value_or("")), lines);
    const QString said = m_messages.shown.join('\n');
    // Checks both ways: the count appears when lines were skipped, and nothing is said about
    // skipping when there were none.
    QCOMPARE(said.contains(QStringLiteral("問題でない%1行を読み飛ばしました").arg(form.skipped)),
             form.skipped > 0);
}

void TestPuzzleList::refusesBadLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("said");
    for (const BadList &bad : badLists())
        QTest::newRow(qPrintable(bad.name)) << bad.text << bad.line << bad.said;
}

void TestPuzzleList::refusesBadLists()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, said);
    QVERIFY(!importText(text, m_file, m_messages));
    QVERIFY(!QFileInfo::exists(m_file));
    QCOMPARE(m_messages.shown.size(), 1);
    const QString message = m_messages.shown.first();
    const QStringList lines = message.split('\n');
    const QString named = QStringLiteral("%1行目の問題：").arg(line);
    // The line number and the reason must stand on the same line of the message; found on two
    // different lines they would not show that the right puzzle is blamed.
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [&](const QString &l) { return l.startsWith(named) && l.contains(said); }),
             qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral("問題集ファイルには何も書き込んでいません。")));
}

void TestPuzzleList::namesAtMostTwentyBadPuzzles()
{
    QString list;
    // The 80-cell lines fall on the odd lines, 1 to 49, with a good puzzle after each.
    for (int i = 0; i < 25; ++i)
        list += A.left(80) + '\n' + B + '\n';
    // Long enough that a good list would say it is being written.
    for (int i = 0; i < 6000; ++i)
        list += A + '\n';
    QVERIFY(!importText(list, m_file, m_messages));
    QCOMPARE(m_messages.shown.size(), 1);
    const QStringList lines = m_messages.shown.first().split('\n');
    QCOMPARE(lines.size(), 22);
    QVERIFY(lines[0].startsWith(QStringLiteral("1行目の問題：")));
    QVERIFY(lines[19].startsWith(QStringLiteral("39行目の問題：")));
    QCOMPARE(lines[20], QStringLiteral("ほかにも読めない問題が5問あります。"));
    QVERIFY(lines[21].startsWith(QStringLiteral("読めない問題が25問ある")));
    QVERIFY(!QFileInfo::exists(m_file));
}

// Runs the tests with a core application only, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPuzzleList)
#include "test_puzzlelist.moc"
