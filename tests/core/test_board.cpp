// The board model: numbering, the box table, the filled-cell count, the
// clears, the all-clear command, start-up state and cell entry.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "designcolors.h"

#include <QSignalSpy>
#include <QTest>

using namespace sorabel;

// Exercises the board model and the free functions that act on it. The numbering tests compare
// pure functions with a written table and with one another, while the other tests build their own
// BoardModel, so no state passes between tests and their order is free. The usual path is to set
// fields off their expected values, call one operation, then compare texts, locks and colors.
// Model calls take a cell index from 0 to 80, whereas the numbering functions and fixture tables
// use cell numbers from 1 to 81, hence the i + 1 where the two meet.
class TestBoard : public QObject
{
    Q_OBJECT
private slots:
    void boxCellMatchesTable_data();
    void boxCellMatchesTable();
    void numbering();

    void countFilled_data();
    void countFilled();
    void clearDigitsUnlocksAndKeepsColors();
    void clearColorsKeepsTextsAndLocks();
    void clearChecks();
    void allClearResetsExactlyItsEightThings();

    void startUpState();

    void entry_data();
    void entry();
    void entryOverwritesReadOnlyCell();
    void entryIsOneAnnouncement();
};

void TestBoard::boxCellMatchesTable_data()
{
    // Cells are listed row by row within the box. Box 5 begins at row 4, column 4, which is cell 3
    // * 9 + 4 = 31, and its next row starts 9 higher, at 40.
    QTest::addColumn<int>("box");
    QTest::addColumn<QList<int>>("cells");
    QTest::newRow("1") << 1 << QList<int>{1, 2, 3, 10, 11, 12, 19, 20, 21};
    QTest::newRow("2") << 2 << QList<int>{4, 5, 6, 13, 14, 15, 22, 23, 24};
    QTest::newRow("3") << 3 << QList<int>{7, 8, 9, 16, 17, 18, 25, 26, 27};
    QTest::newRow("4") << 4 << QList<int>{28, 29, 30, 37, 38, 39, 46, 47, 48};
    QTest::newRow("5") << 5 << QList<int>{31, 32, 33, 40, 41, 42, 49, 50, 51};
    QTest::newRow("6") << 6 << QList<int>{34, 35, 36, 43, 44, 45, 52, 53, 54};
    QTest::newRow("7") << 7 << QList<int>{55, 56, 57, 64, 65, 66, 73, 74, 75};
    QTest::newRow("8") << 8 << QList<int>{58, 59, 60, 67, 68, 69, 76, 77, 78};
    QTest::newRow("9") << 9 << QList<int>{61, 62, 63, 70, 71, 72, 79, 80, 81};
}

void TestBoard::boxCellMatchesTable()
{
    QFETCH(int, box);
    QFETCH(QList<int>, cells);
    // k is the 1-based place in the box and the list is 0-based: k = 4 in box 2 is cells[3], cell
    // 13.
    for (int k = 1; k <= 9; ++k) {
        QCOMPARE(BoxCell(k, box), cells[k - 1]);
        QCOMPARE(boxUnit(box)[k - 1], cells[k - 1]);
        // The nine rows together hold every cell once, so this covers the
        // whole board.
        QCOMPARE(boxOf(cells[k - 1]), box);
    }
}

void TestBoard::numbering()
{
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            // The loop compares the functions with one another. Row 2, column 3 is cell 12, which
            // must also be the third entry of row unit 2 and the second entry of column unit 3.
            const int n = CellNo(r, c);
            QCOMPARE(rowOf(n), r);
            QCOMPARE(columnOf(n), c);
            QCOMPARE(rowUnit(r)[c - 1], n);
            QCOMPARE(columnUnit(c)[r - 1], n);
        }
    // Written-out numbers anchor the numbering. The main diagonal steps by 10, one row down and
    // one column right, the other by 8, one row down and one column left. Both pass through the
    // center cell 41.
    QCOMPARE(mainDiagonal(), (Unit{1, 11, 21, 31, 41, 51, 61, 71, 81}));
    QCOMPARE(antiDiagonal(), (Unit{9, 17, 25, 33, 41, 49, 57, 65, 73}));
}

void TestBoard::countFilled_data()
{
    // The expected count is a string because CountFilled delivers its result as the text of
    // Field::Setting.
    QTest::addColumn<fixture::CellTexts>("cells");
    QTest::addColumn<QString>("count");
    // Being a number is not enough to count: 0 and -3 are left out, 5 and 0.5 count, and the two
    // blank texts do not, which gives 2.
    QTest::newRow("mixed cells") << fixture::CellTexts{{1, "5"},   {2, "0"},  {3, "-3"},
                                                       {4, "0.5"}, {5, "  "}, {6, ""}}
                                 << "2";
    QTest::newRow("empty board") << fixture::CellTexts{} << "0";
    // 40000 is above 32767, so the count must not depend on the value fitting a signed 16-bit
    // integer.
    QTest::newRow("a value beyond 16 bits still counts") << fixture::CellTexts{{1, "40000"}} << "1";
    QTest::newRow("letters and spaces do not count")
        << fixture::CellTexts{{1, "a"}, {2, " "}, {3, "   "}, {4, "Text1"}} << "0";
    QTest::newRow("given digits with a trailing space")
        << fixture::CellTexts{{1, "5 "}, {81, " 9"}} << "2";
    QTest::newRow("full-width digit") << fixture::CellTexts{{1, "５"}} << "1";
    // Beyond the range of a double, by the number's size and sign.
    QTest::newRow("too small to hold, still positive")
        << fixture::CellTexts{{1, "1e-400"}, {2, "0." + QString(400, '0') + "1"}, {3, "-1e-999"}}
        << "2";
    // The first text is 10^323 times 10^-1, that is 10^322, still above the largest double of
    // about 1.8 * 10^308 despite its negative exponent. Its sign makes it count, and the minus
    // sign keeps -1e400 out.
    QTest::newRow("too big to hold, whatever the exponent's sign")
        << fixture::CellTexts{{1, "1" + QString(323, '0') + "e-1"}, {2, "-1e400"}} << "1";
}

void TestBoard::countFilled()
{
    QFETCH(fixture::CellTexts, cells);
    QFETCH(QString, count);
    BoardModel model;
    fixture::setCells(model, cells);
    // 99 is no possible count for 81 cells and differs from the start value 0. Without it the rows
    // that expect 0 would pass even if CountFilled wrote nothing.
    model.setText(Field::Setting, QStringLiteral("99"));
    CountFilled(model);
    QCOMPARE(model.text(Field::Setting), count);

    // Every cell filled with a positive number.
    for (int i = 0; i < 81; ++i)
        model.setCellText(i, QStringLiteral("1"));
    // The second count on the same model has to replace the first one: after a first result of 2
    // the text must read 81, not 83.
    CountFilled(model);
    QCOMPARE(model.text(Field::Setting), QStringLiteral("81"));
}

void TestBoard::clearDigitsUnlocksAndKeepsColors()
{
    BoardModel model;
    for (int i = 0; i < 81; ++i) {
        model.setCellText(i, QStringLiteral("5 "));
        // Even indexes are locked and odd ones are not, so both kinds of cell have to come out
        // unlocked.
        model.setCellReadOnly(i, i % 2 == 0);
        // The index serves as a color that differs in each cell, which exposes a color that was
        // reset or moved to another cell.
        model.setCellColor(i, Color(i));
    }
    model.setText(Field::Setting, QStringLiteral("81"));
    ClearDigits(model);
    for (int i = 0; i < 81; ++i) {
        QCOMPARE(model.cellText(i), BlankMark);
        QVERIFY(!model.cell(i).readOnly);
        QCOMPARE(model.cell(i).color, Color(i));
    }
    // Clearing the digits also brings the shown count down from the 81 set above, without a
    // separate call to CountFilled.
    QCOMPARE(model.text(Field::Setting), QStringLiteral("0"));
}

void TestBoard::clearColorsKeepsTextsAndLocks()
{
    BoardModel model;
    model.setCellText(4, QStringLiteral("7 "));
    model.setCellReadOnly(4, true);
    // No colors are set beforehand because a new model carries its design colors, greens among
    // them, so there is something for the clear to change.
    ClearColors(model);
    for (int i = 0; i < 81; ++i)
        QCOMPARE(model.cell(i).color, White);
    QCOMPARE(model.cellText(4), QStringLiteral("7 "));
    QVERIFY(model.cell(4).readOnly);
}

void TestBoard::clearChecks()
{
    BoardModel model;
    // Completion marks are addressed by the digit itself, 1 to 9, not by a 0-based index.
    for (int d = 1; d <= 9; ++d)
        model.setCompletion(d, true);
    ClearChecks(model);
    for (int d = 1; d <= 9; ++d)
        QVERIFY(!model.completion(d));
}

void TestBoard::allClearResetsExactlyItsEightThings()
{
    BoardModel model;
    // A board in the middle of play, with every field off its start value.
    model.setCellText(0, QStringLiteral("5 "));
    model.setCellReadOnly(0, true);
    model.setCellColor(0, 0x000000FF);
    model.setCompletion(3, true);
    model.setText(Field::Setting, QStringLiteral("1"));
    model.setText(Field::txtMondaiMemo, QStringLiteral("上級"));
    model.setText(Field::Text9, QStringLiteral("x"));
    model.setText(Field::Text10, QStringLiteral("y"));
    model.setText(Field::txtMemo01, QStringLiteral("前の数字 = 5"));
    model.setText(Field::TB_NUN, QStringLiteral("5 "));
    model.setText(Field::HanteiNUM, QStringLiteral("3"));
    model.setText(Field::lblMondaiNum, QStringLiteral("7    "));
    model.setText(Field::lblMondaiFile, QStringLiteral("/tmp/p.dat"));
    // From here on come values that the clear must leave alone. They too are moved off their start
    // values, since otherwise a reset to the start state would look the same as no change.
    model.setDiagonalMode(true);
    model.setJudgementButtonsVisible(true);
    model.setSelectedOption(4);
    model.setHitListSlot(0, QStringLiteral("1"));
    model.setSumBox(rowUnitIndex(1), QStringLiteral("50"), 0x000000FF);

    AllClear(model);

    QCOMPARE(model.cellText(0), BlankMark);
    QVERIFY(!model.cell(0).readOnly);
    // White, not the design color 0x00C000 that this cell has in a new model: an all-clear is not
    // a return to the start-up state.
    QCOMPARE(model.cell(0).color, White);
    QVERIFY(!model.completion(3));
    QCOMPARE(model.text(Field::Setting), QStringLiteral("0"));
    QCOMPARE(model.text(Field::txtMondaiMemo), QStringLiteral("問題の説明"));
    // The two check displays and the memo below end up empty, although a new model starts them
    // with captions and a single space.
    QCOMPARE(model.text(Field::Text9), QString());
    QCOMPARE(model.text(Field::Text10), QString());
    QCOMPARE(model.text(Field::txtMemo01), QString());
    // Difficulty and HanteiNUM, by contrast, go back to the same texts that a new model has.
    QCOMPARE(model.text(Field::TB_NUN), QStringLiteral("3"));
    QCOMPARE(model.text(Field::HanteiNUM), QStringLiteral("10"));
    // What it leaves alone.
    QCOMPARE(model.text(Field::lblMondaiNum), QStringLiteral("7    "));
    QCOMPARE(model.text(Field::lblMondaiFile), QStringLiteral("/tmp/p.dat"));
    QVERIFY(model.diagonalMode());
    QVERIFY(model.judgementButtonsVisible());
    QCOMPARE(model.selectedOption(), 4);
    QCOMPARE(model.hitList().at(0), QStringLiteral("1"));
    QCOMPARE(model.sumBox(rowUnitIndex(1)).text, QStringLiteral("50"));
    QCOMPARE(model.sumBox(rowUnitIndex(1)).color, Color(0x000000FF));
}

void TestBoard::startUpState()
{
    BoardModel model;
    for (int i = 0; i < 81; ++i) {
        QCOMPARE(model.cellText(i), BlankMark);
        QVERIFY(!model.cell(i).readOnly);
        QCOMPARE(model.cell(i).color, fixture::designColorOf(i + 1));
    }
    // Literal colors for two opposite corners and the center tie the result to fixed values,
    // besides the comparison with the fixture's table.
    QCOMPARE(model.cell(0).color, Color(0x00C000));
    QCOMPARE(model.cell(40).color, Color(0x00FF00));
    QCOMPARE(model.cell(80).color, Color(0x00C000));
    QCOMPARE(model.text(Field::Setting), QStringLiteral("0"));
    QCOMPARE(model.text(Field::TB_NUN), QStringLiteral("3"));
    QCOMPARE(model.text(Field::txtMondaiMemo), QStringLiteral("問題の説明"));
    // The label holds one ideographic space, not an empty string. The collection window tests
    // compare with the same text to show that no problem was read.
    QCOMPARE(model.text(Field::lblMondaiNum), QStringLiteral("　"));
    QCOMPARE(model.text(Field::lblMondaiFile), QStringLiteral("問題集ファイル名"));
    QCOMPARE(model.text(Field::Text9), QStringLiteral("１個の数字のチェック状況表示"));
    QCOMPARE(model.text(Field::Text10), QStringLiteral(" ９個の数字の判定完了状況表示"));
    QCOMPARE(model.text(Field::txtMemo01), QStringLiteral(" "));
    QCOMPARE(model.text(Field::HanteiNUM), QStringLiteral("10"));
    QCOMPARE(model.selectedOption(), NoOption);
    QVERIFY(!model.diagonalMode());
    QVERIFY(!model.judgementButtonsVisible());
    // The hit list has 15 slots from the start, with a space in each, so slot 0 can be set without
    // adding one first.
    QCOMPARE(model.hitList(), QStringList(15, QStringLiteral(" ")));
    for (int d = 1; d <= 9; ++d)
        QVERIFY(!model.completion(d));
    for (int r = 1; r <= 9; ++r) {
        QCOMPARE(model.sumBox(rowUnitIndex(r)).text, QStringLiteral(" "));
        QCOMPARE(model.sumBox(columnUnitIndex(r)).text, QStringLiteral(" "));
        QCOMPARE(model.sumBox(boxUnitIndex(r)).text, QString(QChar('A' + r - 1)));
    }
    QCOMPARE(model.sumBox(MainDiagonalUnit).text, QStringLiteral(" "));
    QCOMPARE(model.sumBox(AntiDiagonalUnit).text, QStringLiteral(" "));
    const Hmodule01 &colors = model.colorSlots();
    QCOMPARE(colors.ColorHit, Color(0x000000FF));
    QCOMPARE(colors.ColorArea, Color(0x00FF0000));
    QCOMPARE(colors.ColorBlank, Color(0x00FFFFFF));
    QCOMPARE(colors.ColorError, Color(0x00000000));
}

void TestBoard::entry_data()
{
    // The memo column expects the last digit of the old value after rounding down, the last
    // character if the old text is no number, and the word 空白 if the cell was blank.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("memo");
    QTest::newRow("nothing selected blanks") << NoOption << "7" << BlankMark << "前の数字 = 7";
    QTest::newRow("blank option blanks a 5") << 0 << "5" << BlankMark << "前の数字 = 5";
    QTest::newRow("digit into an empty cell") << 3 << BlankMark << "3"
                                              << "前の数字 = 空白";
    QTest::newRow("digit into an empty text") << 3 << ""
                                              << "3"
                                              << "前の数字 = 空白";
    QTest::newRow("loaded given with a space") << 8 << " 5"
                                               << "8"
                                               << "前の数字 = 5";
    QTest::newRow("last digit of a number") << 8 << "12"
                                            << "8"
                                            << "前の数字 = 2";
    // Taking the last character of the text would give 9. The value is first rounded down to 4,
    // and that is the digit shown.
    QTest::newRow("rounded down") << 8 << "4.9"
                                  << "8"
                                  << "前の数字 = 4";
    QTest::newRow("negative") << 1 << "-3"
                              << "1"
                              << "前の数字 = 3";
    // 1e20 exceeds even a 64-bit integer, and its last digit written out is 0, so the reading must
    // not overflow on the way.
    QTest::newRow("huge number") << 1 << "1e20"
                                 << "1"
                                 << "前の数字 = 0";
    QTest::newRow("a letter still enters") << 9 << "ab"
                                           << "9"
                                           << "前の数字 = b";
    // A single space is not treated as blank: the memo repeats it, which is why the expected text
    // ends in two spaces.
    QTest::newRow("a single space is filled") << 2 << " "
                                              << "2"
                                              << "前の数字 =  ";
}

void TestBoard::entry()
{
    QFETCH(int, option);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, memo);
    BoardModel model;
    model.setSelectedOption(option);
    model.setCellText(10, before);
    model.setCellColor(10, 0x00FF0000);
    // Read after the cell is set up, so the later comparison covers the entry alone. With an old
    // text of 7 the field still says 0, and it must stay 0 because entry does not count.
    const QString setting = model.text(Field::Setting);
    CellEntry(model, 10);
    QCOMPARE(model.cellText(10), after);
    QCOMPARE(model.text(Field::txtMemo01), memo);
    // Nothing else runs: no color, no count.
    QCOMPARE(model.cell(10).color, Color(0x00FF0000));
    QCOMPARE(model.text(Field::Setting), setting);
    // The selection survives the entry, so the same digit can go into the next cell without being
    // selected again.
    QCOMPARE(model.selectedOption(), option);
}

void TestBoard::entryOverwritesReadOnlyCell()
{
    BoardModel model;
    model.setCellText(0, QStringLiteral("5 "));
    model.setCellReadOnly(0, true);
    model.setSelectedOption(8);
    CellEntry(model, 0);
    QCOMPARE(model.cellText(0), QStringLiteral("8"));
    QVERIFY(model.cell(0).readOnly);
    // A second entry of the same digit shows that the memo takes the text found just before this
    // entry: it now names 8, no longer the 5 of the start.
    CellEntry(model, 0);
    QCOMPARE(model.text(Field::txtMemo01), QStringLiteral("前の数字 = 8"));
}

void TestBoard::entryIsOneAnnouncement()
{
    BoardModel model;
    QSignalSpy spy(&model, &BoardModel::changed);
    model.setSelectedOption(4);
    // Selecting the option changes the model too and may announce itself, so the spy is emptied to
    // leave just what the entry emits.
    spy.clear();
    CellEntry(model, 0);
    // The entry changes both a cell text and the memo, yet listeners must get a single signal that
    // covers both.
    QCOMPARE(spy.count(), 1);
    const auto changes = spy.at(0).at(0).value<BoardChanges>();
    // Bits of the set are cell indexes. Testing bit 0 and then the total shows that this cell is
    // reported and no other.
    QVERIFY(changes.cells.test(0));
    QCOMPARE(int(changes.cells.count()), 1);
    QVERIFY(changes.tools);
}

// The guiless main creates a core application, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBoard)
#include "test_board.moc"
