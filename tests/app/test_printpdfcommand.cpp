// sorabel --print-pdf started as a process without a display, its PDF read
// back: the page count, each problem's number on its page and its digits in
// their cells, gaps and numbers beyond the end skipped and told, and the
// errors of RANGE and OUT leaving nothing behind.
#include "board/boardmodel.h"
#include "collection/boardrecord.h"
#include "collection/problemrecord.h"
#include "pdfsheet.h"
#include "print/sheet.h"
#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// A puzzle with 30 givens; problem k has its digits shifted by k - 1.
const QString BasePuzzle = QStringLiteral(
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079");

// The base digit moves up by number - 1 and wraps within 1 to 9, while a base 0 stays 0 and means
// an empty cell. Cell 0 holds 5, so problem 7 has (5 - 1 + 7 - 1) % 9 + 1 = 2 there. The shift
// repeats after nine problems: 1 and 10 have the same digits, and so do 2 and 11, so only the
// heading tells those apart.
int digitOf(int number, int cell)
{
    const int d = BasePuzzle[cell].digitValue();
    return d == 0 ? 0 : (d - 1 + number - 1) % 9 + 1;
}

// Fills a board in memory and converts it with RecordFromBoard and recordBytes, so the test needs
// no knowledge of the record layout.
QByteArray recordOf(int number)
{
    BoardModel board;
    for (int i = 0; i < 81; ++i) {
        // Empty cells are passed over rather than given the text "0".
        if (digitOf(number, i) != 0)
            board.setCellText(i, QString::number(digitOf(number, i)));
    }
    // Keeps the field within 1 to 5 for the numbers used here: problem 7 gets 7 % 5 + 1 = 3.
    board.setText(Field::TB_NUN, QString::number(number % 5 + 1));
    board.setText(Field::txtMondaiMemo, QStringLiteral("説明%1").arg(number));
    return recordBytes(*RecordFromBoard(board, QString::number(number)));
}

// Records 1 to 12; 5, 6 and the last one, 12, are gaps of zero bytes.
const QList<int> Gaps{5, 6, 12};

Run run(const QStringList &arguments)
{
    return runProgram(arguments);
}

// Hidden entries are listed as well, so a dot-named temporary file left by the command would show
// up. QDir sorts by name unless told otherwise, which lets callers compare with a fixed list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// The collection file is written once and then only read by the tests. Output goes to a folder or
// file name of its own, so the tests and their rows do not depend on one another's results.
class TestPrintPdfCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ranges_data();
    void ranges();
    void outThatCannotBeWritten_data();
    void outThatCannotBeWritten();
    void missingFile();

private:
    // Its destructor removes the folder with the collection file and the PDFs in it.
    QTemporaryDir m_dir;
    QString m_file;
};

// Qt Test runs this before the other slots and skips them if it fails, so they can rely on m_file
// being there.
void TestPrintPdfCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("mondai.dat"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Records go out in number order without a header. A gap still takes RecordSize bytes, so the
    // problems after it keep their positions.
    for (int n = 1; n <= 12; ++n)
        file.write(Gaps.contains(n) ? QByteArray(RecordSize, '\0') : recordOf(n));
    // Closing flushes the buffered bytes before another process reads the file.
    file.close();
}

void TestPrintPdfCommand::ranges_data()
{
    QTest::addColumn<QStringList>("arguments"); // after FILE
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QList<int>>("printed");
    QTest::addColumn<QString>("gaps");  // the gap numbers told, empty: none
    QTest::addColumn<int>("beyond");    // numbers beyond the end told
    QTest::addColumn<QString>("error"); // a part of the error, for a failure

    // A typed empty list, as the column needs exactly QList<int>.
    const QList<int> none;
    QTest::newRow("one number") << QStringList{"7"} << 0 << 4 << QList<int>{7} << "" << 0 << "";
    QTest::newRow("range with gaps")
        << QStringList{"3-10"} << 0 << 4 << QList<int>{3, 4, 7, 8, 9, 10}
        << "2 個を飛ばしました（5, 6）" << 0 << "";
    QTest::newRow("to the end") << QStringList{"1-"} << 0 << 4
                                << QList<int>{1, 2, 3, 4, 7, 8, 9, 10, 11}
                                << "3 個を飛ばしました（5, 6, 12）" << 0 << "";
    // 10 and 11 are printed, 12 is a gap, and 13, 14 and 15 lie past the last record, hence 3
    // numbers beyond the end.
    QTest::newRow("past the end, two a page")
        << QStringList{"10-15", "--per-page", "2"} << 0 << 2 << QList<int>{10, 11}
        << "1 個を飛ばしました（12）" << 3 << "";
    // Here the option stands before the range, and the next row writes it with an equals sign;
    // both forms must be accepted.
    QTest::newRow("six a page") << QStringList{"--per-page", "6", "1-"} << 0 << 6
                                << QList<int>{1, 2, 3, 4, 7, 8, 9, 10, 11} << "（5, 6, 12）" << 0
                                << "";
    QTest::newRow("one a page") << QStringList{"2-3", "--per-page=1"} << 0 << 1 << QList<int>{2, 3}
                                << "" << 0 << "";
    // The gaps are still told when nothing is left to print, but the status is then 1.
    QTest::newRow("gaps alone") << QStringList{"5-6"} << 1 << 4 << none << "（5, 6）" << 0
                                << "印刷する問題がありません";
    QTest::newRow("beyond the end")
        << QStringList{"20"} << 1 << 4 << none << "" << 1 << "印刷する問題がありません";
    // Unlike "20", an open range names no last number, so no count of numbers beyond the end is
    // expected.
    QTest::newRow("open beyond the end")
        << QStringList{"20-"} << 1 << 4 << none << "" << 0 << "印刷する問題がありません";
    QTest::newRow("zero") << QStringList{"0"} << 1 << 4 << none << "" << 0 << "1 から";
    QTest::newRow("backwards") << QStringList{"3-2"} << 1 << 4 << none << "" << 0
                               << "終わりの番号が始めの番号より小さく";
    QTest::newRow("not a range") << QStringList{"1,3"} << 1 << 4 << none << "" << 0
                                 << "7、3-10、1- のように";
    QTest::newRow("spaces") << QStringList{" 7"} << 1 << 4 << none << "" << 0 << "のように";
    // Eleven digits do not fit a 32-bit int; the expected answer is the same text as for zero.
    QTest::newRow("too long") << QStringList{"12345678901"} << 1 << 4 << none << "" << 0
                              << "1 から";
    // A wrong option or a missing range ends with status 2, a range that cannot be used with
    // status 1. The 4 in the perPage column is not looked at in failing rows.
    QTest::newRow("three a page") << QStringList{"1-", "--per-page", "3"} << 2 << 4 << none << ""
                                  << 0 << "1、2、4、6";
    QTest::newRow("no range") << QStringList{} << 2 << 4 << none << "" << 0 << "一つずつ指定します";
}

void TestPrintPdfCommand::ranges()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(int, perPage);
    QFETCH(QList<int>, printed);
    QFETCH(QString, gaps);
    QFETCH(int, beyond);
    QFETCH(QString, error);

    // The row's name becomes its folder, so names must be unique and usable as a path.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString out = folder + QStringLiteral("/out.pdf");
    QStringList command{QStringLiteral("--print-pdf"), m_file};
    // The range and the options in the order given, then OUT.
    command << arguments << out;
    const Run result = run(command);
    QCOMPARE(result.status, status);
    // Checks both ways: the message must appear when gaps are expected and must be absent when
    // they are not.
    QVERIFY2(gaps.isEmpty() == !result.err.contains(QStringLiteral("問題のない番号")),
             qPrintable(result.err));
    if (!gaps.isEmpty())
        QVERIFY2(result.err.contains(gaps), qPrintable(result.err));
    if (beyond > 0)
        QVERIFY2(result.err.contains(QStringLiteral("より後の番号 %1 個").arg(beyond)),
                 qPrintable(result.err));
    else
        QVERIFY2(!result.err.contains(QStringLiteral("より後の番号")), qPrintable(result.err));
    // Failing rows end here, since there is no PDF to read back.
    if (status != 0) {
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
        QCOMPARE(entries(folder), QStringList()); // no PDF, no piece of one
        return;
    }
    // The finished PDF must be the only entry, so a leftover working file fails the row too.
    QCOMPARE(entries(folder), QStringList{"out.pdf"});

    const SheetPdf sheets = readSheets(out);
    QVERIFY2(sheets.error.isEmpty(), qPrintable(sheets.error));
    // toSize rounds to whole points, so the fractions of the A4 size do not matter.
    QCOMPARE(sheets.pageSize.toSize(), QSize(595, 842)); // A4
    // Division rounded up: 9 problems at 4 a page give (9 + 3) / 4 = 3 pages.
    QCOMPARE(sheets.pages.size(), (printed.size() + perPage - 1) / perPage);
    const QList<SheetPlace> places = sheetPlaces(sheets.pageSize, perPage);
    // k counts the printed problems, not their numbers, so a gap leaves no hole on the page. In
    // "to the end", problem 7 has k = 4 and stands in the first place of the second page.
    for (int k = 0; k < printed.size(); ++k) {
        const int number = printed[k];
        const QList<PdfWord> &page = sheets.pages[k / perPage];
        const SheetPlace &place = places[k % perPage];
        // "問題 N" heads its place.
        const QList<PdfWord> heading = wordsIn(page, place.heading);
        // The loop stops one word early because the number is read from the word after the one
        // found; -1 means no heading.
        const int at = [&] {
            for (int w = 0; w + 1 < heading.size(); ++w)
                if (heading[w].text == QStringLiteral("問題"))
                    return w;
            return -1;
        }();
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("problem %1").arg(number)));
        QCOMPARE(heading[at + 1].text, QString::number(number));
        QVERIFY(page.size() > 0);
        for (int i = 0; i < 81; ++i) {
            const QRectF cell = sheetCellRect(place, i);
            const QList<PdfWord> inside = wordsIn(page, cell);
            // An empty cell must hold no word at all, not even a 0.
            if (digitOf(number, i) == 0) {
                QVERIFY(inside.isEmpty());
                continue;
            }
            // Exactly one word, so a digit printed twice or a neighbour's digit straying in is
            // caught.
            QCOMPARE(inside.size(), 1);
            QCOMPARE(inside[0].text, QString::number(digitOf(number, i)));
            QVERIFY(boxInside(inside[0], cell));
        }
    }
    QVERIFY2(result.err.contains(QStringLiteral("%1 問を %2 ページに印刷しました")
                                     .arg(printed.size())
                                     .arg(sheets.pages.size())),
             qPrintable(result.err));
}

void TestPrintPdfCommand::outThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("out"); // under the test's folder; %1 is the collection file
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/out.pdf"
                                    << "がありません";
    QTest::newRow("a folder") << "folder"
                              << "ファイルではなくフォルダです";
    // The %1 is never filled in by arg(); the test only looks for it and then takes the
    // collection's path as OUT.
    QTest::newRow("the collection file") << "%1"
                                         << "問題集ファイルと同じ";
    QTest::newRow("read-only folder") << "locked/out.pdf"
                                      << "許可されていません";
}

void TestPrintPdfCommand::outThatCannotBeWritten()
{
    QFETCH(QString, out);
    QFETCH(QString, reason);
    // A fresh folder with a copy of the collection, so a command that did overwrite it could not
    // spoil m_file for the other tests.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString collection = dir.filePath(QStringLiteral("mondai.dat"));
    QVERIFY(QFile::copy(m_file, collection));
    const QByteArray before = [&] {
        QFile f(collection);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Without write permission no file can be created in the folder; the execute bit stays so that
    // paths through it still resolve.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::ExeOwner);
    const QString target = out.contains(QStringLiteral("%1")) ? collection : dir.filePath(out);
    const Run result =
        run({QStringLiteral("--print-pdf"), collection, QStringLiteral("1-"), target});
    // Given back before the first check, because a failing check returns at once and QTemporaryDir
    // must still be able to empty the folder.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root may write despite the permission bits, so success in this row alone is a skip and not a
    // failure.
    if (out.startsWith(QStringLiteral("locked")) && result.status == 0)
        QSKIP("the folder's permissions do not hold here (run as root)");
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(QStringLiteral("PDF ファイルを書き込めません")),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(QDir::toNativeSeparators(target)), qPrintable(result.err));
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    // Nothing left behind, and the collection file as it was.
    QCOMPARE(entries(dir.path()), (QStringList{"folder", "locked", "mondai.dat"}));
    QCOMPARE(entries(dir.filePath(QStringLiteral("folder"))), QStringList());
    QCOMPARE(entries(dir.filePath(QStringLiteral("locked"))), QStringList());
    QFile f(collection);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compares the whole content, which matters most in the row where OUT is the collection
    // itself.
    QCOMPARE(f.readAll(), before);
}

void TestPrintPdfCommand::missingFile()
{
    const QString out = m_dir.filePath(QStringLiteral("missing.pdf"));
    const Run result = run({QStringLiteral("--print-pdf"),
                            m_dir.filePath(QStringLiteral("none.dat")), QStringLiteral("1-"), out});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(QStringLiteral("ファイルがありません")), qPrintable(result.err));
    QVERIFY(!QFile::exists(out));
    // Opening a missing collection must not create it either.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.dat"))));
}

QTEST_GUILESS_MAIN(TestPrintPdfCommand)
#include "test_printpdfcommand.moc"
