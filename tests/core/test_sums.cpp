// The line and box sums: totals, the mark above 45, the filled-cell count.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "boardfixture.h"
#include "hints/sums.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Marker colours put into result boxes before a sum: finding one afterwards shows that the sum
// left the colour alone, finding White shows that it painted the box.
constexpr Color Teal = 0x00808000;
constexpr Color Khaki = 0x008CE6F0;

} // namespace

// Each test fills a fresh BoardModel, runs a sum command and reads the result boxes back through
// sumBox(); the filled-cell count is read from Field::Setting.
class TestSums : public QObject
{
    Q_OBJECT
private slots:
    void emptyGridReadsZero();
    void lineSums_data();
    void lineSums();
    void boxSumKeepsItsColor();
    void markFollowsColorHit();
    void diagonalsFollowTheMode_data();
    void diagonalsFollowTheMode();
    void commands_data();
    void commands();
    void countAgreesWithCountFilled();
    void unusedLineCodeChangesNothing();
};

// Every result box starts with a stale text and colour, so a zero can only come from SumAll
// writing it, even where there is nothing to add.
void TestSums::emptyGridReadsZero()
{
    BoardModel model;
    // With the mode off SumAll skips both diagonals, and they would still read "stale" below.
    model.setDiagonalMode(true);
    for (int b = 0; b < UnitCount; ++b)
        model.setSumBox(b, QStringLiteral("stale"), Teal);

    SumAll(model);

    // Rows and columns get both a text and a colour, while the nine box sums get a text only and
    // so keep Teal.
    for (int n = 1; n <= 9; ++n) {
        QCOMPARE(model.sumBox(rowUnitIndex(n)).text, QStringLiteral("0"));
        QCOMPARE(model.sumBox(rowUnitIndex(n)).color, White);
        QCOMPARE(model.sumBox(columnUnitIndex(n)).text, QStringLiteral("0"));
        QCOMPARE(model.sumBox(columnUnitIndex(n)).color, White);
        QCOMPARE(model.sumBox(boxUnitIndex(n)).text, QStringLiteral("0"));
        QCOMPARE(model.sumBox(boxUnitIndex(n)).color, Teal);
    }
    for (const int box : {MainDiagonalUnit, AntiDiagonalUnit}) {
        QCOMPARE(model.sumBox(box).text, QStringLiteral("0"));
        QCOMPARE(model.sumBox(box).color, White);
    }
    // SumAll also writes the number of filled cells here, which is 0 for an empty grid.
    QCOMPARE(model.text(Field::Setting), QStringLiteral("0"));
}

// One result box after SumAll on a board holding only the given cells.
void TestSums::lineSums_data()
{
    QTest::addColumn<CellTexts>("cells");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("marked");

    // Puts the texts into cells 1, 2, 3 and so on. Cells are numbered row by row, so up to nine
    // texts stay within row 1. fromUtf8 is needed for the full-width digits further down.
    auto row1 = [](std::initializer_list<const char *> texts) {
        CellTexts cells;
        int cellNo = 1;
        for (const char *t : texts)
            cells.append({cellNo++, QString::fromUtf8(t)});
        return cells;
    };
    const int r1 = rowUnitIndex(1);
    QTest::newRow("digits once each: 45 is not above the mark")
        << row1({"1", "2", "3", "4", "5", "6", "7", "8", "9"}) << r1 << "45" << false;
    // 2 to 9 add up to 44, and the second 9 makes 53.
    QTest::newRow("a repeated 9 goes above")
        << row1({"2", "3", "4", "5", "6", "7", "8", "9", "9"}) << r1 << "53" << true;
    QTest::newRow("a repeated 1 stays below")
        << row1({"1", "1", "3", "4", "5", "6", "7", "8", "9"}) << r1 << "44" << false;
    // Five nines and a 1 give 46. Together with the 45 above, this pins the limit from both sides:
    // the mark needs a total greater than 45, not equal to it.
    QTest::newRow("46 is the first marked total")
        << row1({"9", "9", "9", "9", "9", "1"}) << r1 << "46" << true;
    // Spaces around a digit and a leading zero do not matter: 5 + 4 + 5 = 14.
    QTest::newRow("collection-file givens") << row1({"5 ", " 4", "05"}) << r1 << "14" << false;
    // 2.5 and 3.5 count as 2 + 4 = 6. Rounding halves up would give 3 + 4 = 7, cutting them off 2
    // + 3 = 5.
    QTest::newRow("halves round to even") << row1({"2.5", "3.5"}) << r1 << "6" << false;
    // 2 + 0 - 1 = 1, where rounding down would give 1 + 0 - 1 = 0.
    QTest::newRow("nearest, not floor") << row1({"1.6", "0.4", "-0.6"}) << r1 << "1" << false;
    QTest::newRow("negative total") << row1({"-3", "-9", "2"}) << r1 << "-10" << false;
    QTest::newRow("full-width digits") << row1({"５", "　７　"}) << r1 << "12" << false;
    QTest::newRow("letters add nothing") << row1({"ab", "Text1", "   ", "5"}) << r1 << "5" << false;
    // The limit applies after rounding: 32767.5 rounds to 32768, one more than a signed 16-bit
    // number holds, so it drops out like 40000 and only the 5 is left.
    QTest::newRow("beyond 16 bits adds nothing")
        << row1({"40000", "-40000", "32767.5", "1e400", "5"}) << r1 << "5" << false;
    // 32767 - 32768 + 3 = 2, so both ends of the signed 16-bit range still count.
    QTest::newRow("16-bit edges add in full")
        << row1({"32767", "-32768", "3"}) << r1 << "2" << false;
    // Only the single cell is held to 16 bits. The total is not: 4 * 32767 = 131068.
    QTest::newRow("the true total beyond 16 bits")
        << row1({"32767", "32767", "32767", "32767"}) << r1 << "131068" << true;
    QTest::newRow("a column with one 7")
        << CellTexts{{23, "7"}} << columnUnitIndex(5) << "7" << false;
    // Cells 3 and 75 lie in column 3 (75 = 8 * 9 + 3) and give 13. Cell 4 is in the next column,
    // and reading across would give 9 + 9 = 18.
    QTest::newRow("a column reads down, not across")
        << CellTexts{{3, "9"}, {4, "9"}, {75, "4"}} << columnUnitIndex(3) << "13" << false;
    // Cell 60 is row 7, column 6, just left of the box, so its 5 must not be added: 9 + 8 + 7 =
    // 24.
    QTest::newRow("box I") << CellTexts{{61, "9"}, {72, "8"}, {81, "7"}, {60, "5"}}
                           << boxUnitIndex(9) << "24" << false;
    QTest::newRow("centre cell on the main diagonal")
        << CellTexts{{41, "7"}, {1, "1"}} << MainDiagonalUnit << "8" << false;
    // Same cells as the row before. Cell 1 is on the main diagonal only, so here just the centre 7
    // counts.
    QTest::newRow("centre cell on the anti-diagonal")
        << CellTexts{{41, "7"}, {1, "1"}} << AntiDiagonalUnit << "7" << false;
    QTest::newRow("anti-diagonal runs from cell 9 to 73")
        << CellTexts{{9, "20"}, {73, "30"}, {81, "4"}} << AntiDiagonalUnit << "50" << true;
}

void TestSums::lineSums()
{
    QFETCH(CellTexts, cells);
    QFETCH(int, box);
    QFETCH(QString, sum);
    QFETCH(bool, marked);

    BoardModel model;
    // Needed for the rows that read a diagonal box; the other rows do not depend on it.
    model.setDiagonalMode(true);
    setCells(model, cells);
    // Texts such as "5 " or "2.5" are rounded for the sum only. The comparison at the end shows
    // that the cells keep them as typed.
    const QStringList before = cellTexts(model);

    SumAll(model);

    QCOMPARE(model.sumBox(box).text, sum);
    // Box sums are never coloured, so "marked" is checked for lines alone. The test relies on the
    // nine box units having consecutive indices.
    if (box < boxUnitIndex(1) || box > boxUnitIndex(9))
        QCOMPARE(model.sumBox(box).color, marked ? model.colorSlots().ColorHit : White);
    QCOMPARE(cellTexts(model), before);
}

void TestSums::boxSumKeepsItsColor()
{
    BoardModel model;
    // Box E: 9 + 9 + 8 + 8 + 7 + 9 = 50.
    setCells(model, {{31, "9"}, {32, "9"}, {33, "8"}, {40, "8"}, {41, "7"}, {51, "9"}});
    model.setSumBox(boxUnitIndex(5), QStringLiteral("E"), Khaki);
    // Box F is empty and sums to 0. It starts with the mark colour, so this catches a sum that
    // takes a mark back from a box, as box E at 50 catches one that sets it.
    model.setSumBox(boxUnitIndex(6), QStringLiteral("F"), model.colorSlots().ColorHit);
    paintAll(model, Teal);

    SumAll(model);

    QCOMPARE(model.sumBox(boxUnitIndex(5)).text, QStringLiteral("50"));
    QCOMPARE(model.sumBox(boxUnitIndex(5)).color, Khaki);
    QCOMPARE(model.sumBox(boxUnitIndex(6)).text, QStringLiteral("0"));
    QCOMPARE(model.sumBox(boxUnitIndex(6)).color, model.colorSlots().ColorHit);
    // The sums paint no cell.
    QCOMPARE(cellsColored(model, Teal).size(), CellCount);
}

// The mark uses whatever colour the Hit slot holds when the sum runs: 30 + 30 = 60 is above 45 and
// gets Teal.
void TestSums::markFollowsColorHit()
{
    BoardModel model;
    setCells(model, {{1, "30"}, {2, "30"}});
    model.setColorSlot(ColorSlot::Hit, Teal);
    SumAll(model);
    QCOMPARE(model.sumBox(rowUnitIndex(1)).color, Teal);

    // The mark is taken back when the total falls, to white whatever ColorBlank holds.
    model.setColorSlot(ColorSlot::Blank, Khaki);
    // Cell 1 keeps its 30, so the row falls to 33 and loses the mark.
    setCells(model, {{2, "3"}});
    SumAll(model);
    QCOMPARE(model.sumBox(rowUnitIndex(1)).text, QStringLiteral("33"));
    QCOMPARE(model.sumBox(rowUnitIndex(1)).color, White);
}

void TestSums::diagonalsFollowTheMode_data()
{
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<QString>("mainSum");
    QTest::addColumn<QString>("antiSum");
    QTest::newRow("mode off: both untouched") << false << "old main"
                                              << "old anti";
    QTest::newRow("mode on: both summed") << true << "50"
                                          << "14";
}

void TestSums::diagonalsFollowTheMode()
{
    QFETCH(bool, diagonal);
    QFETCH(QString, mainSum);
    QFETCH(QString, antiSum);

    BoardModel model;
    // Main diagonal: 9 + 9 + 9 + 9 + 5 + 9 = 50, marked. Anti-diagonal: 5 + 9 = 14 from cells 41
    // and 73, not marked. The centre cell counts in both.
    setCells(model, {{1, "9"}, {11, "9"}, {21, "9"}, {31, "9"}, {41, "5"}, {81, "9"}, {73, "9"}});
    model.setSumBox(MainDiagonalUnit, QStringLiteral("old main"), Teal);
    model.setSumBox(AntiDiagonalUnit, QStringLiteral("old anti"), Khaki);
    model.setDiagonalMode(diagonal);

    SumAll(model);

    QCOMPARE(model.sumBox(MainDiagonalUnit).text, mainSum);
    QCOMPARE(model.sumBox(AntiDiagonalUnit).text, antiSum);
    // With the mode off the old colour must survive as well as the old text.
    QCOMPARE(model.sumBox(MainDiagonalUnit).color, diagonal ? model.colorSlots().ColorHit : Teal);
    QCOMPARE(model.sumBox(AntiDiagonalUnit).color, diagonal ? White : Khaki);
    // Rows and columns are summed either way.
    QCOMPARE(model.sumBox(rowUnitIndex(9)).text, QStringLiteral("18"));
}

// Every sum command refreshes the filled-cell count and is one announcement.
void TestSums::commands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("sum");

    // Column 1 holds 5, 0, -3, letters and spaces: 5 + 0 - 3 = 2.
    QTest::newRow("SumAll") << Command(SumAll) << columnUnitIndex(1) << "2";
    QTest::newRow("row 1") << Command([](BoardModel &m) { SumLine(m, rowLine(1)); })
                           << rowUnitIndex(1) << "5";
    // The only text in column 9 is 40000, which is too big to add, so the sum is 0 although the
    // cell counts as filled.
    QTest::newRow("column 9") << Command([](BoardModel &m) { SumLine(m, columnLine(9)); })
                              << columnUnitIndex(9) << "0";
    // Cells 1, 10, 11 and 19: 5 + 0 + 0 - 3 = 2, as 0.5 rounds to the even 0.
    QTest::newRow("box A") << Command([](BoardModel &m) { SumBox(m, 1); }) << boxUnitIndex(1)
                           << "2";
}

void TestSums::commands()
{
    QFETCH(Command, command);
    QFETCH(int, box);
    QFETCH(QString, sum);

    BoardModel model;
    // Counted: 5, 0.5 and 40000 (too big to add, still a positive number).
    // Not counted: 0, -3, letters, spaces.
    setCells(model,
             {{1, "5"}, {10, "0"}, {19, "-3"}, {28, "ab"}, {37, "   "}, {11, "0.5"}, {9, "40000"}});
    // A wrong count left in place, so that a command which forgets to refresh it fails.
    model.setText(Field::Setting, QStringLiteral("77"));
    // Created after the set-up, so that only the changes made by the command are counted.
    QSignalSpy spy(&model, &BoardModel::changed);

    command(model);

    QCOMPARE(model.sumBox(box).text, sum);
    // The count covers the whole board even when one line or box is summed: box A does not contain
    // cell 9, yet its 40000 is counted.
    QCOMPARE(model.text(Field::Setting), QStringLiteral("3"));
    QCOMPARE(spy.count(), 1);
}

// The count a sum leaves in Setting is the one CountFilled gives, however odd
// the texts.
void TestSums::countAgreesWithCountFilled()
{
    BoardModel model;
    setCells(model, {{1, "1e400"},
                     {2, "-1e400"},
                     {3, "0.0001"},
                     {4, "-0.5"},
                     {5, "５"},
                     {6, " "},
                     {7, "0"},
                     {8, "+7"},
                     {9, "5e-1"},
                     {10, "Text1"},
                     {11, "00"},
                     {12, "12345"},
                     {13, "-0"}});
    CountFilled(model);
    const QString expected = model.text(Field::Setting);
    // Overwritten so that the count compared next is SumAll's own and not what CountFilled left
    // behind.
    model.setText(Field::Setting, QStringLiteral("77"));
    SumAll(model);
    QCOMPARE(model.text(Field::Setting), expected);
    // Filled are 1e400, 0.0001, the full-width 5, +7, 5e-1 and 12345. The fixed number keeps the
    // two commands from agreeing on a wrong count.
    QCOMPARE(expected, QStringLiteral("6"));
}

// A code that names no line, or a box outside 1 to 9, must do nothing at all: no signal, and no
// refresh of the count, which would turn 77 into 1.
void TestSums::unusedLineCodeChangesNothing()
{
    BoardModel model;
    setCells(model, {{1, "5"}});
    model.setText(Field::Setting, QStringLiteral("77"));
    QSignalSpy spy(&model, &BoardModel::changed);
    for (const qint16 code : {qint16(9), qint16(21), qint16(-1)})
        SumLine(model, code);
    for (const int box : {0, 10})
        SumBox(model, box);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(model.text(Field::Setting), QStringLiteral("77"));
}

// Starts a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSums)
#include "test_sums.moc"
