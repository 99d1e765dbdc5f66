// The collection file on disk, byte for byte: counting, reading and writing
// records, and the board's mappings to and from a record. The file-system
// failures are in test_recordfailures.cpp.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "collection/boardrecord.h"
#include "collection/recordfile.h"
#include "filefixture.h"
#include "recordingmessages.h"

#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Fields shorter than their width are filled up with spaces, so expected bytes are put together
// from such runs.
QByteArray spaces(int count)
{
    return QByteArray(count, ' ');
}

} // namespace

// The offsets used in the tests follow from one layout of 255 bytes: the problem number takes 5
// bytes from 0, the 81 cells 2 bytes each from 5, the diagonal flag 1 byte at 167, the difficulty
// 2 bytes at 168, the description 50 bytes at 170 and the filler 35 bytes at 220. Record n starts
// at byte (n - 1) * 255.
class TestRecord : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void countRecords_data();
    void countRecords();
    void readingBeyondTheEnd();
    void readingTheTrailingPiece();
    void writingPastTheEndFillsTheGapWithZeros();
    void writingReplacesOnlyItsRecord();
    void wholeRecordLayout();

    void cellFields_data();
    void cellFields();
    void descriptions_data();
    void descriptions();
    void difficulties_data();
    void difficulties();
    void problemNumbers_data();
    void problemNumbers();
    void diagonalFlagBothWays_data();
    void diagonalFlagBothWays();
    void recordWrittenHereReadsBackFieldForField();
    void zeroFilledRecordLoadsAsEmptyBoard();
    void readOnlyFlagsFollowTheLoadedRecord();

private:
    // Writes the board as record n of a new file and returns that record's bytes.
    QByteArray storeBoard(const QString &number = QStringLiteral("1"));
    // Loads record n of the file onto a board.
    void loadInto(BoardModel &model, int n = 1);

    OpenFolder m_folder;
    // Set by init() and named after the running test function, so different functions never share
    // a file.
    QString m_file;
    // Collects what the file operations would show to the user; tests of successful operations
    // check that it stays empty.
    RecordingMessages m_messages;
    std::unique_ptr<BoardModel> m_model;
};

// Qt Test calls this before each test function and again before each row of its table, so every
// row starts with no file, no messages and a new board.
void TestRecord::init()
{
    m_file = m_folder.path(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    // The rows of one table share the file name, so the file left by the row before has to go.
    QFile::remove(m_file);
    m_messages.shown.clear();
    m_model = std::make_unique<BoardModel>();
}

// Gives an empty array when the board makes no record or the write fails, so a caller that expects
// bytes fails in its own comparison. The last 255 bytes are the record because the file is new and
// nothing follows the record: for number 7 the file has 7 * 255 bytes and record 7 is its end.
QByteArray TestRecord::storeBoard(const QString &number)
{
    const std::optional<ProblemRecord> record = RecordFromBoard(*m_model, number);
    if (!record)
        return QByteArray();
    // An older, longer file would leave other records behind the new one, and the last 255 bytes
    // would then be the wrong ones.
    QFile::remove(m_file);
    if (!WriteRecord(m_file, recordNumber(*record), *record, m_messages))
        return QByteArray();
    const QByteArray bytes = readFile(m_file);
    return bytes.right(RecordSize);
}

// A failing QVERIFY leaves this helper and not its caller: the test is marked as failed but runs
// on with the board as it was.
void TestRecord::loadInto(BoardModel &model, int n)
{
    const std::optional<RecordRead> read = ReadRecord(m_file, n, m_messages);
    QVERIFY(read);
    RecordToBoard(model, read->record, read->AtEnd);
}

// The expected count is the number of whole records plus one, which is the number of the next free
// record. A trailing piece does not count: 865 bytes are 3 records and 100 bytes, so the result is
// 4.
void TestRecord::countRecords_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::newRow("new file") << false << 0 << 1;
    QTest::newRow("empty file") << true << 0 << 1;
    QTest::newRow("short of one record") << true << 254 << 1;
    QTest::newRow("1 record") << true << 255 << 2;
    QTest::newRow("3 records") << true << 3 * 255 << 4;
    QTest::newRow("3 records and 100 bytes") << true << 3 * 255 + 100 << 4;
}

void TestRecord::countRecords()
{
    QFETCH(bool, exists);
    QFETCH(int, size);
    QFETCH(int, count);
    // For a new file the size is 0, so the expected bytes are empty and match the file that
    // counting creates.
    const QByteArray bytes = sampleRecords(4).left(size);
    if (exists)
        writeFile(m_file, bytes);
    QCOMPARE(CountRecords(m_file, m_messages), std::optional<int>(count));
    QVERIFY(m_messages.shown.isEmpty());
    // Counting creates a new file empty and leaves an existing one alone.
    QVERIFY(QFileInfo::exists(m_file));
    QCOMPARE(readFile(m_file), bytes);
}

// Record 5 would start at byte 1020, but the file ends at 765. That is no failure: the read gives
// a default record with AtEnd set.
void TestRecord::readingBeyondTheEnd()
{
    writeFile(m_file, sampleRecords(3));
    const std::optional<RecordRead> read = ReadRecord(m_file, 5, m_messages);
    QVERIFY(read);
    QVERIFY(read->AtEnd);
    QCOMPARE(read->record, ProblemRecord{});

    // The board is filled first, so that the checks below show that loading clears it and does not
    // just leave an empty board empty.
    loadGrid(*m_model, SolvedGrid);
    m_model->setDiagonalMode(true);
    RecordToBoard(*m_model, read->record, read->AtEnd);
    for (int i = 0; i < 81; ++i) {
        QCOMPARE(m_model->cellText(i), QString());
        QVERIFY(!m_model->cell(i).readOnly);
    }
    // These texts are empty, not runs of spaces; a record that exists but holds zeros gives spaces
    // instead, see zeroFilledRecordLoadsAsEmptyBoard().
    QCOMPARE(m_model->text(Field::TB_NUN), QString());
    QCOMPARE(m_model->text(Field::lblMondaiNum), QString());
    QCOMPARE(m_model->text(Field::txtMondaiMemo), QString());
    QVERIFY(!m_model->diagonalMode());
    // Reading past the end must not make the file longer.
    QCOMPARE(readFile(m_file), sampleRecords(3));
}

void TestRecord::readingTheTrailingPiece()
{
    // 100 bytes of record 4: the number, cells 1 to 47 and one byte of cell 48.
    writeFile(m_file, sampleRecords(4).left(3 * 255 + 100));
    const std::optional<RecordRead> read = ReadRecord(m_file, 4, m_messages);
    QVERIFY(read);
    QVERIFY(read->AtEnd);
    // Sample record n holds the digit (i + n) mod 10 in the cell with index i, and a blank where
    // that is 0.
    QCOMPARE(read->record.ProblemNumber, QStringLiteral("4    "));
    QCOMPARE(read->record.Cells[0], QStringLiteral("4 "));
    QCOMPARE(read->record.Cells[46], QStringLiteral("  ")); // (46 + 4) mod 10 = 0
    // The digit of cell 48 is there but its second byte is cut off, and the missing byte is not
    // made up with a space.
    QCOMPARE(read->record.Cells[47], QStringLiteral("1"));
    QCOMPARE(read->record.Cells[48], QString());
    QCOMPARE(read->record.Description, QString());

    // With AtEnd set the board takes over the problem number but none of the digits, although the
    // piece held 47 whole cells.
    RecordToBoard(*m_model, read->record, read->AtEnd);
    QCOMPARE(cellTexts(*m_model), QStringList(81, QString()));
    QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("4    "));
}

// Record 6 starts at byte 1275 while the file ends at 765, so 510 bytes, the places of records 4
// and 5, have to be filled.
void TestRecord::writingPastTheEndFillsTheGapWithZeros()
{
    writeFile(m_file, sampleRecords(3));
    const ProblemRecord record = parseRecord(sampleRecord(6));
    QVERIFY(WriteRecord(m_file, 6, record, m_messages));
    const QByteArray bytes = readFile(m_file);
    QCOMPARE(bytes.size(), 1530);
    QCOMPARE(bytes.left(3 * 255), sampleRecords(3));
    QCOMPARE(bytes.mid(3 * 255, 2 * 255), QByteArray(2 * 255, '\0'));
    QCOMPARE(bytes.right(255), sampleRecord(6));
    // The records in the gap count like any others: 1530 / 255 + 1 is 7.
    QCOMPARE(CountRecords(m_file, m_messages), std::optional<int>(7));
    QVERIFY(m_messages.shown.isEmpty());
}

// Record 3 covers bytes 510 to 764, and every byte on either side must stay the same.
void TestRecord::writingReplacesOnlyItsRecord()
{
    const QByteArray before = sampleRecords(5);
    writeFile(m_file, before);
    QVERIFY(WriteRecord(m_file, 3, parseRecord(sampleRecord(9)), m_messages));
    QByteArray expected = before;
    expected.replace(2 * 255, 255, sampleRecord(9));
    QCOMPARE(readFile(m_file), expected);

    // Onto the trailing piece: the piece becomes a whole record.
    writeFile(m_file, before.left(4 * 255 + 30));
    // The 30 bytes of the piece start at byte 1020, where record 5 belongs, so they are
    // overwritten and the file ends at 1275.
    QVERIFY(WriteRecord(m_file, 5, parseRecord(sampleRecord(8)), m_messages));
    QCOMPARE(readFile(m_file), before.left(4 * 255) + sampleRecord(8));
}

void TestRecord::wholeRecordLayout()
{
    loadGrid(*m_model, padded(QStringLiteral("5........ .......9.")));
    // CellIndex() turns a cell number from 1 to 81 into the index from 0 that the model uses.
    m_model->setCellText(CellIndex(81), QStringLiteral("7"));
    m_model->setText(Field::TB_NUN, QStringLiteral("4"));
    m_model->setText(Field::txtMondaiMemo, QStringLiteral("Easy ｿﾗ"));
    m_model->setDiagonalMode(true);

    QByteArray expected = "7    ";
    // The grid has 5 in cell 1 and 9 in cell 17, so 15 blank cells lie between them and 63 between
    // cell 17 and cell 81.
    expected += "5 " + spaces(2 * 15) + "9 " + spaces(2 * 63) + "7 ";
    expected += "1";
    expected += "4 ";
    // Half-width katakana take one byte each, so the text has 7 bytes and 43 spaces fill the
    // field.
    expected += "Easy \xBF\xD7" + spaces(43);
    expected += spaces(35);
    QCOMPARE(expected.size(), 255);
    QCOMPARE(storeBoard(QStringLiteral("7")).toHex(' '), expected.toHex(' '));
    QCOMPARE(readFile(m_file).size(), 7 * 255);
    // Storing number 7 in a new file leaves zeros, not spaces, in the six places before it.
    QCOMPARE(readFile(m_file).left(6 * 255), QByteArray(6 * 255, '\0'));
}

// Each row follows a cell's text into its two bytes and back. A cell becomes read-only when the
// loaded text gives a positive number; 0 and -3 leave it open.
void TestRecord::cellFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("readOnly");
    // The padding space comes back with the digit, so the loaded text differs from the one typed.
    QTest::newRow("digit") << QStringLiteral("5") << QByteArray("5 ") << QStringLiteral("5 ")
                           << true;
    QTest::newRow("BlankMark") << BlankMark << QByteArray("  ") << QString() << false;
    QTest::newRow("empty") << QString() << QByteArray("  ") << QString() << false;
    // The 0 is written to the file as it is and is dropped at loading.
    QTest::newRow("zero") << QStringLiteral("0") << QByteArray("0 ") << QString() << false;
    QTest::newRow("space before") << QStringLiteral(" 5") << QByteArray(" 5")
                                  << QStringLiteral(" 5") << true;
    QTest::newRow("two digits") << QStringLiteral("12") << QByteArray("12") << QStringLiteral("12")
                                << true;
    QTest::newRow("three digits") << QStringLiteral("123") << QByteArray("12")
                                  << QStringLiteral("12") << true;
    QTest::newRow("negative") << QStringLiteral("-3") << QByteArray("-3") << QStringLiteral("-3")
                              << false;
    // A letter also reaches the file but does not come back to the board.
    QTest::newRow("letter") << QStringLiteral("a") << QByteArray("a ") << QString() << false;
    QTest::newRow("full-width digit")
        << QStringLiteral("５") << QByteArray("\x82\x54") << QStringLiteral("５") << true;
    QTest::newRow("full-width pair keeps one")
        << QStringLiteral("５６") << QByteArray("\x82\x54") << QStringLiteral("５") << true;
    // The text needs three bytes. Cutting after two would leave the first half of the full-width
    // digit, so the whole character goes and a space takes its place.
    QTest::newRow("straddling character dropped")
        << QStringLiteral("1６") << QByteArray("1 ") << QStringLiteral("1 ") << true;
}

void TestRecord::cellFields()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, loaded);
    QFETCH(bool, readOnly);
    clearBoard(*m_model);
    m_model->setCellText(CellIndex(41), text);
    const QByteArray bytes = storeBoard();
    QCOMPARE(bytes.mid(5 + 2 * 40, 2), stored);
    // The 40 cells before cell 41 take 80 bytes and must stay blank, which shows that the text did
    // not shift or spill.
    QCOMPARE(bytes.mid(5, 2 * 40), spaces(2 * 40));

    // A second board is loaded, so nothing can be left over from the one that was stored.
    BoardModel board;
    loadInto(board);
    QCOMPARE(board.cellText(CellIndex(41)), loaded);
    QCOMPARE(board.cell(CellIndex(41)).readOnly, readOnly);
    QCOMPARE(board.cellText(CellIndex(40)), QString());
    QVERIFY(!board.cell(CellIndex(40)).readOnly);
}

// The limit is 50 bytes, not characters: 25 full-width or 50 half-width ones fit.
void TestRecord::descriptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("loaded");
    const QString thirty = QString(30, QChar(u'問'));
    QByteArray twentyFive;
    for (int i = 0; i < 25; ++i)
        twentyFive += "\x96\xE2";
    QTest::newRow("five full-width")
        << QStringLiteral("問題の説明")
        << QByteArray("\x96\xE2\x91\xE8\x82\xCC\x90\xE0\x96\xBE") + spaces(40)
        << QStringLiteral("問題の説明") + QString(40, QLatin1Char(' '));
    QTest::newRow("thirty full-width keep 25") << thirty << twentyFive << QString(25, QChar(u'問'));
    QTest::newRow("sixty half-width keep 50")
        << QString(60, QLatin1Char('x')) << QByteArray(50, 'x') << QString(50, QLatin1Char('x'));
    // 49 letters and a full-width character make 51 bytes; half a character must not be stored, so
    // byte 50 becomes a space.
    QTest::newRow("straddling character becomes a space")
        << QString(49, QLatin1Char('a')) + QStringLiteral("問") << QByteArray(49, 'a') + " "
        << QString(49, QLatin1Char('a')) + QLatin1Char(' ');
    // The emoji has no code in the file's encoding. It gives a single ? although it is two UTF-16
    // units, so the text takes 5 bytes and 45 spaces follow.
    QTest::newRow("emoji stored as ?")
        << QStringLiteral("難問😀") << QByteArray("\x93\xEF\x96\xE2?") + spaces(45)
        << QStringLiteral("難問?") + QString(45, QLatin1Char(' '));
    QTest::newRow("empty") << QString() << spaces(50) << QString(50, QLatin1Char(' '));
}

void TestRecord::descriptions()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, loaded);
    m_model->setText(Field::txtMondaiMemo, text);
    QCOMPARE(storeBoard().mid(170, 50).toHex(' '), stored.toHex(' '));
    BoardModel board;
    loadInto(board);
    QCOMPARE(board.text(Field::txtMondaiMemo), loaded);
}

// An unfilled difficulty is stored as 3, other numbers are floored (2.7 gives 2, -1.5 gives -2),
// and what is longer than two bytes is cut.
void TestRecord::difficulties_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored"); // empty: no record is made
    QTest::newRow("empty") << QString() << QByteArray("3 ");
    QTest::newRow("BlankMark") << BlankMark << QByteArray("3 ");
    QTest::newRow("2.7") << QStringLiteral("2.7") << QByteArray("2 ");
    QTest::newRow("123") << QStringLiteral("123") << QByteArray("12");
    QTest::newRow("as loaded") << QStringLiteral("5 ") << QByteArray("5 ");
    QTest::newRow("negative") << QStringLiteral("-1.5") << QByteArray("-2");
    QTest::newRow("letters") << QStringLiteral("abc") << QByteArray();
    // One space counts as filled, so it does not get the default 3, and as it is no number the
    // board makes no record.
    QTest::newRow("one space") << QStringLiteral(" ") << QByteArray();
}

void TestRecord::difficulties()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    m_model->setText(Field::TB_NUN, text);
    if (stored.isEmpty()) {
        QVERIFY(!RecordFromBoard(*m_model, QStringLiteral("1")));
        return;
    }
    QCOMPARE(storeBoard().mid(168, 2), stored);
    BoardModel board;
    loadInto(board);
    // The field is loaded with its padding; the "as loaded" row checks that such a text is stored
    // again unchanged.
    QCOMPARE(board.text(Field::TB_NUN), QString::fromLatin1(stored));
}

// The number is floored and must then be at least 1 and fit into five digits. So 1.9 is stored as
// 1, 0.5 becomes 0 and is refused, and 100000 is refused instead of being cut.
void TestRecord::problemNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("stored"); // empty: no record is made
    QTest::newRow("0012") << QStringLiteral("0012") << QByteArray("12   ");
    QTest::newRow("7") << QStringLiteral("7") << QByteArray("7    ");
    QTest::newRow("1.9") << QStringLiteral("1.9") << QByteArray("1    ");
    QTest::newRow("99999") << QStringLiteral("99999") << QByteArray("99999");
    QTest::newRow("full-width 13") << QStringLiteral("１３") << QByteArray("13   ");
    QTest::newRow("0") << QStringLiteral("0") << QByteArray();
    QTest::newRow("0.5") << QStringLiteral("0.5") << QByteArray();
    QTest::newRow("-4") << QStringLiteral("-4") << QByteArray();
    QTest::newRow("too long for the field") << QStringLiteral("100000") << QByteArray();
    QTest::newRow("letters") << QStringLiteral("abc") << QByteArray();
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestRecord::problemNumbers()
{
    QFETCH(QString, number);
    QFETCH(QByteArray, stored);
    if (stored.isEmpty()) {
        QVERIFY(!RecordFromBoard(*m_model, number));
        return;
    }
    QCOMPARE(storeBoard(number).left(5), stored);
    // The number also decides the record's place, so 99999 makes a file of 25,499,745 bytes,
    // nearly all of them gap.
    QCOMPARE(readFile(m_file).size(), 255 * stored.trimmed().toInt());
    BoardModel board;
    loadInto(board, stored.trimmed().toInt());
    QCOMPARE(board.text(Field::lblMondaiNum), QString::fromLatin1(stored));
}

void TestRecord::diagonalFlagBothWays_data()
{
    QTest::addColumn<bool>("diagonal");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestRecord::diagonalFlagBothWays()
{
    QFETCH(bool, diagonal);
    m_model->setDiagonalMode(diagonal);
    QCOMPARE(storeBoard().mid(167, 1), QByteArray(diagonal ? "1" : "0"));
    BoardModel board;
    // The board starts with the opposite setting, so the check passes only if loading really sets
    // the flag.
    board.setDiagonalMode(!diagonal);
    loadInto(board);
    QCOMPARE(board.diagonalMode(), diagonal);
}

// Compares records, not boards, because loading a board drops a text such as the x in cell 12.
void TestRecord::recordWrittenHereReadsBackFieldForField()
{
    loadGrid(*m_model, QStringLiteral("5.4.3.2.1 ......... 9........ ......... ....7.... "
                                      "......... ........8 ......... 1.......2"));
    m_model->setCellText(CellIndex(12), QStringLiteral("x"));
    m_model->setText(Field::TB_NUN, QStringLiteral("2"));
    // Plain Shift_JIS has no ① and no 髙, and Windows code page 932 has both, so this text checks
    // the encoding's extra characters in both directions.
    m_model->setText(Field::txtMondaiMemo, QStringLiteral("上級～①髙"));
    m_model->setDiagonalMode(true);
    const std::optional<ProblemRecord> record = RecordFromBoard(*m_model, QStringLiteral("2"));
    QVERIFY(record);
    writeFile(m_file, sampleRecords(3));
    QVERIFY(WriteRecord(m_file, 2, *record, m_messages));

    const std::optional<RecordRead> read = ReadRecord(m_file, 2, m_messages);
    QVERIFY(read);
    QVERIFY(!read->AtEnd);
    // RecordFromBoard() already fills these fields up to their width, so they equal what is read
    // from the file.
    QCOMPARE(read->record.ProblemNumber, record->ProblemNumber);
    for (int i = 0; i < 81; ++i)
        QCOMPARE(read->record.Cells[i], record->Cells[i]);
    QCOMPARE(read->record.DiagonalFlag, record->DiagonalFlag);
    QCOMPARE(read->record.Difficulty, record->Difficulty);
    // Five full-width characters take ten of the 50 bytes: 40 spaces follow.
    QCOMPARE(read->record.Description, QStringLiteral("上級～①髙") + QString(40, QLatin1Char(' ')));
    QCOMPARE(read->record.Filler, record->Filler);
    // The neighbours, records 1 and 3, must be untouched.
    QCOMPARE(readFile(m_file).left(255), sampleRecord(1));
    QCOMPARE(readFile(m_file).mid(510), sampleRecord(3));
}

void TestRecord::zeroFilledRecordLoadsAsEmptyBoard()
{
    // Records 1 and 2 are the zeros of a gap; a problem is then stored as 2.
    writeFile(m_file, QByteArray(2 * 255, '\0') + sampleRecord(3));
    loadGrid(*m_model, SolvedGrid);
    m_model->setDiagonalMode(true);
    loadInto(*m_model, 1);
    for (int i = 0; i < 81; ++i) {
        QCOMPARE(m_model->cellText(i), QString());
        QVERIFY(!m_model->cell(i).readOnly);
    }
    QVERIFY(!m_model->diagonalMode());
    // Zero bytes are read as spaces, so each text has the full width of its field.
    QCOMPARE(m_model->text(Field::TB_NUN), BlankMark);
    QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("     "));
    QCOMPARE(m_model->text(Field::txtMondaiMemo), QString(50, QLatin1Char(' ')));

    m_model->setCellText(CellIndex(1), QStringLiteral("8"));
    const std::optional<ProblemRecord> record = RecordFromBoard(*m_model, QStringLiteral("2"));
    QVERIFY(record);
    QVERIFY(WriteRecord(m_file, 2, *record, m_messages));
    QVERIFY(m_messages.shown.isEmpty());
    // The difficulty is still the blank mark from loading, so it is stored as the default 3. The
    // lengths add up as 5 + 2 + 160 + 1 + 2 + 85 = 255.
    QByteArray expected = "2    8 " + spaces(2 * 80) + "0" + "3 " + spaces(50 + 35);
    QCOMPARE(expected.size(), 255);
    QCOMPARE(readFile(m_file).toHex(' '),
             (QByteArray(255, '\0') + expected + sampleRecord(3)).toHex(' '));
}

void TestRecord::readOnlyFlagsFollowTheLoadedRecord()
{
    // Problem 1 gives cell 1 ("1 "), problem 10 leaves it open ((0 + 10) mod 10 = 0).
    writeFile(m_file, sampleRecords(10));
    loadInto(*m_model, 1);
    QVERIFY(m_model->cell(0).readOnly);
    QVERIFY(!m_model->cell(CellIndex(10)).readOnly); // (9 + 1) mod 10 = 0: open

    // Loading sets the flag in both directions: cell 1 opens, and cell 10 closes because (9 + 10)
    // mod 10 is 9.
    loadInto(*m_model, 10);
    QCOMPARE(m_model->cellText(0), QString());
    QVERIFY(!m_model->cell(0).readOnly);
    QCOMPARE(m_model->cellText(CellIndex(10)), QStringLiteral("9 "));
    QVERIFY(m_model->cell(CellIndex(10)).readOnly);

    // A read past the end gives no digit, so every cell opens.
    loadInto(*m_model, 40);
    for (int i = 0; i < 81; ++i)
        QVERIFY(!m_model->cell(i).readOnly);

    // The read past the end has opened every cell, so a record with digits is loaded again;
    // otherwise the checks after ClearDigits() would prove nothing.
    loadInto(*m_model, 10);
    ClearDigits(*m_model);
    for (int i = 0; i < 81; ++i)
        QVERIFY(!m_model->cell(i).readOnly);
}

QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
