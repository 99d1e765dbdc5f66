// The duplicate finder: which cells it paints, and that it whitens the rest.
#include "board/boardmodel.h"
#include "boardfixture.h"
#include "hints/duplicates.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Differs from White and from the hit color the finder writes, so a cell still Teal after a run
// was not touched by it.
constexpr Color Teal = 0x00808000;

} // namespace

// Each test builds its own BoardModel, so no board state passes from one data row to the next.
class TestDuplicates : public QObject
{
    Q_OBJECT
private slots:
    void command_data();
    void command();
    void solvedBoardStaysWhite();
    void checks_data();
    void checks();
    void painterColorIsTheCurrentHit();
};

// The whole command on a board painted all over beforehand: the listed cells
// end ColorHit, every other cell white, no text changes.
void TestDuplicates::command_data()
{
    // Cell numbers run from 1 to 81 row by row: cell = (row - 1) * 9 + column. Painted cells are
    // listed in ascending order, whatever order the texts come in.
    QTest::addColumn<CellTexts>("cells");
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<QList<int>>("painted");

    QTest::newRow("empty board") << CellTexts{} << true << QList<int>{};
    QTest::newRow("column") << CellTexts{{1, "5"}, {10, "5"}} << false << QList<int>{1, 10};
    QTest::newRow("row") << CellTexts{{1, "5"}, {2, "5"}} << false << QList<int>{1, 2};
    // Cell 12 is row 2, column 3, so the first box is the one unit it shares with cell 1.
    QTest::newRow("box, other row and column")
        << CellTexts{{1, "5"}, {12, "5"}} << false << QList<int>{1, 12};
    // Column 4 in rows 1, 5 and 9. All three cells must be painted, not just the first pair.
    QTest::newRow("three in a column")
        << CellTexts{{4, "7"}, {40, "7"}, {76, "7"}} << false << QList<int>{4, 40, 76};
    // Row 1 holds two pairs, the 3s at 1 and 5 and the 4s at 2 and 9. The lone 6 must stay white.
    QTest::newRow("pairs of different digits in one unit")
        << CellTexts{{1, "3"}, {2, "4"}, {5, "3"}, {9, "4"}, {7, "6"}} << false
        << QList<int>{1, 2, 5, 9};

    // The two ends of a diagonal share no row, column or box, so the diagonal mode alone decides
    // whether they are painted.
    const CellTexts mainEnds{{1, "5"}, {81, "5"}};
    const CellTexts antiEnds{{9, "5"}, {73, "5"}};
    QTest::newRow("main diagonal, mode on") << mainEnds << true << QList<int>{1, 81};
    QTest::newRow("main diagonal, mode off") << mainEnds << false << QList<int>{};
    QTest::newRow("anti-diagonal, mode on") << antiEnds << true << QList<int>{9, 73};
    QTest::newRow("anti-diagonal, mode off") << antiEnds << false << QList<int>{};
    // Cell 41 lies on both diagonals, 21 on the main one and 65 on the other. 21 and 65 share no
    // unit, so each is painted through 41.
    QTest::newRow("centre against both diagonals")
        << CellTexts{{41, "2"}, {21, "2"}, {65, "2"}} << true << QList<int>{21, 41, 65};

    // Cells 1, 3, 10 and 21 even share a box. "0.7" floors to 0 and counts as a zero too.
    QTest::newRow("zeros never match")
        << CellTexts{{1, "0"}, {10, "0"}, {3, "0"}, {21, "0"}, {41, "0"}, {81, "0.7"}} << true
        << QList<int>{};
    QTest::newRow("same floor in a column")
        << CellTexts{{1, "5"}, {10, "5.5"}} << false << QList<int>{1, 10};
    // 4.9 floors to 4 and pairs with cell 19; rounded to 5 it would pair with cell 10 instead.
    QTest::newRow("floor, not nearest")
        << CellTexts{{1, "4.9"}, {10, "5"}, {19, "4"}} << false << QList<int>{1, 19};
    QTest::newRow("leading zero in a column")
        << CellTexts{{1, "5"}, {28, "05"}} << false << QList<int>{1, 28};

    // Rows are compared by value: a given from a collection file reads "5 ",
    // a placed digit "5". Cells 10, 13 and 16 share row 2 only.
    QTest::newRow("row: given and placed")
        << CellTexts{{10, "5 "}, {13, "5"}} << true << QList<int>{10, 13};
    QTest::newRow("row: leading zero")
        << CellTexts{{10, "5"}, {16, "05"}} << true << QList<int>{10, 16};
    QTest::newRow("row: leading space")
        << CellTexts{{13, " 5"}, {16, "5"}} << true << QList<int>{13, 16};
    QTest::newRow("row: four spellings") << CellTexts{{10, "5"}, {13, "5 "}, {16, " 5"}, {18, "05"}}
                                         << true << QList<int>{10, 13, 16, 18};
    QTest::newRow("row: full-width")
        << CellTexts{{10, "５"}, {13, "5"}} << true << QList<int>{10, 13};

    // -2.5 floors to -3. Cutting off the fraction would give -2 and no pair.
    QTest::newRow("negative values match")
        << CellTexts{{1, "-3"}, {2, "-2.5"}} << false << QList<int>{1, 2};
    // Values outside 1 to 9 match as well, and the sign counts: 12 pairs with 12 but not with -12.
    QTest::newRow("digits beside larger values")
        << CellTexts{{1, "12"}, {2, "5"}, {3, "5"}, {4, "12"}, {5, "-12"}, {6, "7"}} << false
        << QList<int>{1, 2, 3, 4};
    QTest::newRow("larger values at both ends of a column")
        << CellTexts{{4, "-7"}, {76, "-7"}} << false << QList<int>{4, 76};
    QTest::newRow("empty cells never painted")
        << CellTexts{{1, ""}, {10, ""}, {2, "  "}, {11, "  "}} << true << QList<int>{};
    // Equal texts are not enough for a match; they must also read as numbers.
    QTest::newRow("letters never painted")
        << CellTexts{{1, "ab"}, {2, "ab"}, {10, "Text1"}, {19, "Text1"}, {3, "   "}, {12, "   "}}
        << true << QList<int>{};
    QTest::newRow("beyond 16 bits never painted")
        << CellTexts{{1, "40000"}, {2, "40000"}, {10, "1e400"}, {19, "1e400"}} << true
        << QList<int>{};
    // The limit applies to the floor: 32767.9 becomes 32767, the largest signed 16-bit value.
    QTest::newRow("16-bit edge still matches")
        << CellTexts{{1, "32767"}, {2, "32767.9"}} << false << QList<int>{1, 2};
}

void TestDuplicates::command()
{
    QFETCH(CellTexts, cells);
    QFETCH(bool, diagonal);
    QFETCH(QList<int>, painted);

    BoardModel model;
    clearBoard(model, Teal);
    setCells(model, cells);
    model.setDiagonalMode(diagonal);
    const QStringList before = cellTexts(model);
    // Created after the setup, so that it counts the command's own announcements and none from
    // filling the board.
    QSignalSpy spy(&model, &BoardModel::changed);

    FindDuplicates(model);

    // The hits and the white count together account for the whole board: with 2 hits, 79 cells
    // must be white and none can still be Teal.
    QCOMPARE(cellsColored(model, model.colorSlots().ColorHit), painted);
    QCOMPARE(cellsColored(model, White).size(), CellCount - painted.size());
    QCOMPARE(cellTexts(model), before);
    QCOMPARE(spy.count(), 1);
}

void TestDuplicates::solvedBoardStaysWhite()
{
    BoardModel model;
    loadGrid(model, SolvedGrid);
    // Painted after loading, so white cells at the end can only come from the command.
    paintAll(model, Teal);
    FindDuplicates(model);
    QCOMPARE(cellsColored(model, White).size(), CellCount);

    // Its diagonals are not constrained: in diagonal mode their repeats show.
    model.setDiagonalMode(true);
    FindDuplicates(model);
    // Cells 1 and 41 both hold 5 on the main diagonal, so the centre is a certain hit.
    QVERIFY(cellsColored(model, model.colorSlots().ColorHit).contains(41));
}

// Each check alone paints the pairs of its own units and leaves every other
// cell as it was. The board holds one pair per kind of unit:
//   5 at 2, 74   column 2 only        6 at 22, 27   row 3 only
//   7 at 32, 40  box E only           8 at 1, 81    main diagonal only
//   9 at 9, 73   anti-diagonal only
void TestDuplicates::checks_data()
{
    QTest::addColumn<Command>("check");
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<QList<int>>("painted");
    QTest::addColumn<bool>("whitens");

    // The cast to Command is needed because a value streamed into a test row must have exactly the
    // type of its column.
    QTest::newRow("DupColumns") << Command(DupColumns) << false << QList<int>{2, 74} << false;
    QTest::newRow("DupRows") << Command(DupRows) << false << QList<int>{22, 27} << false;
    QTest::newRow("DupBoxes") << Command(DupBoxes) << false << QList<int>{32, 40} << false;
    // Called directly, a diagonal check paints even with the mode off; it is FindDuplicates that
    // depends on the mode.
    QTest::newRow("DupMainDiagonal")
        << Command(DupMainDiagonal) << false << QList<int>{1, 81} << false;
    QTest::newRow("DupAntiDiagonal")
        << Command(DupAntiDiagonal) << false << QList<int>{9, 73} << false;
    QTest::newRow("command, mode off")
        << Command(FindDuplicates) << false << QList<int>{2, 22, 27, 32, 40, 74} << true;
    QTest::newRow("command, mode on") << Command(FindDuplicates) << true
                                      << QList<int>{1, 2, 9, 22, 27, 32, 40, 73, 74, 81} << true;
}

void TestDuplicates::checks()
{
    QFETCH(Command, check);
    QFETCH(bool, diagonal);
    QFETCH(QList<int>, painted);
    QFETCH(bool, whitens);

    BoardModel model;
    clearBoard(model, Teal);
    // Each pair has a digit of its own, so cells that share a unit with another pair, such as 1, 2
    // and 9 in row 1, cannot match it.
    setCells(model, {{2, "5"},
                     {74, "5"},
                     {22, "6"},
                     {27, "6"},
                     {32, "7"},
                     {40, "7"},
                     {1, "8"},
                     {81, "8"},
                     {9, "9"},
                     {73, "9"}});
    model.setDiagonalMode(diagonal);
    QSignalSpy spy(&model, &BoardModel::changed);

    check(model);

    QCOMPARE(cellsColored(model, model.colorSlots().ColorHit), painted);
    // A single check leaves 79 cells Teal. The full command turns the rest white: 75 cells with
    // the mode off, 71 with it on.
    QCOMPARE(cellsColored(model, whitens ? White : Teal).size(), CellCount - painted.size());
    QCOMPARE(spy.count(), 1);
}

void TestDuplicates::painterColorIsTheCurrentHit()
{
    BoardModel model;
    clearBoard(model);
    // Set before the command runs: the finder must take the slot's color at that moment, not a
    // fixed default.
    model.setColorSlot(ColorSlot::Hit, Teal);
    setCells(model, {{50, "4"}, {53, "4"}});
    FindDuplicates(model);
    // The inner parentheses keep the macro from splitting its arguments at the comma between the
    // braces.
    QCOMPARE(cellsColored(model, Teal), (QList<int>{50, 53}));
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below supplies
// the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestDuplicates)
#include "test_duplicates.moc"
