// The last-digit fill: which open cells it fills, in one pass, and what it
// leaves alone.
#include "board/boardmodel.h"
#include "boardfixture.h"
#include "hints/lastdigit.h"

#include <QSignalSpy>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

constexpr Color Teal = 0x00808000;

QString flagsText(const DigitSeen &seen)
{
    QString text;
    for (const qint16 flag : seen)
        text += QString::number(flag);
    return text;
}

} // namespace

class TestLastDigit : public QObject
{
    Q_OBJECT
private slots:
    void fill_data();
    void fill();
    void markDigits_data();
    void markDigits();
};

// A board painted all over, the command run `runs` times: the cells listed in
// `fills` take those texts, the `painted` cells end ColorHit, every other cell
// keeps its text and ends white.
void TestLastDigit::fill_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<CellTexts>("extra");
    QTest::addColumn<int>("runs");
    QTest::addColumn<CellTexts>("fills");
    QTest::addColumn<QList<int>>("painted");

    QTest::newRow("no open cell") << SolvedGrid << CellTexts{} << 1 << CellTexts{} << QList<int>{};
    // Row 1 holds 1..4, column 1 holds 4..8: the shared 4 counts once.
    const QString shared4 = padded(".1234.... 4........ 5........ 6........ 7........ 8........");
    QTest::newRow("shared 4") << shared4 << CellTexts{} << 1 << CellTexts{{1, "9"}}
                              << QList<int>{1};
    QTest::newRow("0 is open") << shared4 << CellTexts{{1, "0"}} << 1 << CellTexts{{1, "9"}}
                               << QList<int>{1};
    QTest::newRow("a negative number is open")
        << shared4 << CellTexts{{1, "-2"}} << 1 << CellTexts{{1, "9"}} << QList<int>{1};
    QTest::newRow("all nine present")
        << padded(".1234.... 5........ 6........ 7........ 8........ 9........") << CellTexts{} << 1
        << CellTexts{} << QList<int>{};
    QTest::newRow("seven present") << padded(".123..... 4........ 5........ 6........ 7........")
                                   << CellTexts{} << 1 << CellTexts{} << QList<int>{};
    // Row 1 and column 1 miss only 9; box A holds a 9 in cell 11.
    QTest::newRow("the box is not consulted")
        << padded("...123456 .9....... ......... 7........ 8........") << CellTexts{} << 1
        << CellTexts{{1, "9"}} << QList<int>{1};

    // Row 1 holds 3..9 in cells 3..9; column 1 holds a 2, column 2 none.
    QTest::newRow("a fill counts for later cells")
        << padded("..3456789 2........") << CellTexts{} << 1 << CellTexts{{1, "1"}, {2, "2"}}
        << QList<int>{1, 2};
    // Column 1 holds neither 1 nor 2, column 2 holds a 1: only cell 2 is
    // filled; cell 1 waits for the next run, which whitens cell 2.
    const QString later = padded("..3456789 .1.......");
    QTest::newRow("an earlier cell does not see a later fill")
        << later << CellTexts{} << 1 << CellTexts{{2, "2"}} << QList<int>{2};
    QTest::newRow("the next run fills it")
        << later << CellTexts{} << 2 << CellTexts{{1, "1"}, {2, "2"}} << QList<int>{1};

    // Open by its floor (0), yet it marks 1 by its rounding; the 9 it takes
    // then completes row 1 for cell 9.
    QTest::newRow("0.7 is open and marks 1") << padded(".2345678.") << CellTexts{{1, "0.7"}} << 1
                                             << CellTexts{{1, "9"}, {9, "1"}} << QList<int>{1, 9};
    QTest::newRow("present digits are rounded") << padded("..3456789") << CellTexts{{2, "1.5"}} << 1
                                                << CellTexts{{1, "1"}} << QList<int>{1};
    QTest::newRow("10 marks nothing") << padded(".2345678. 9........") << CellTexts{{9, "10"}} << 1
                                      << CellTexts{{1, "1"}} << QList<int>{1};
    QTest::newRow("a text that is not a number is not open")
        << padded("x12345678 .12345678") << CellTexts{{10, "   "}} << 1 << CellTexts{}
        << QList<int>{};
    QTest::newRow("a value beyond 16 bits is not open")
        << padded(".12345678") << CellTexts{{1, "-40000"}} << 1 << CellTexts{} << QList<int>{};
    // Beyond the range of a double: a huge number is never open, whatever the
    // sign of its exponent; one too small to hold floors to 0 and is open.
    QTest::newRow("a huge number with a negative exponent is not open")
        << padded(".12345678") << CellTexts{{1, "1" + QString(323, '0') + "e-1"}} << 1
        << CellTexts{} << QList<int>{};
    QTest::newRow("a number too small to hold is open")
        << padded(".12345678") << CellTexts{{1, "1e-400"}} << 1 << CellTexts{{1, "9"}}
        << QList<int>{1};
}

void TestLastDigit::fill()
{
    QFETCH(QString, grid);
    QFETCH(CellTexts, extra);
    QFETCH(int, runs);
    QFETCH(CellTexts, fills);
    QFETCH(QList<int>, painted);

    BoardModel model;
    clearBoard(model, Teal);
    loadGrid(model, grid);
    setCells(model, extra);
    QStringList expected = cellTexts(model);
    for (const auto &[cellNo, text] : fills)
        expected[CellIndex(cellNo)] = text;
    model.setText(Field::Setting, QStringLiteral("77"));
    QSignalSpy spy(&model, &BoardModel::changed);

    for (int run = 0; run < runs; ++run)
        LastDigitFill(model);

    QCOMPARE(cellTexts(model), expected);
    QCOMPARE(cellsColored(model, model.colorSlots().ColorHit), painted);
    QCOMPARE(cellsColored(model, White).size(), CellCount - painted.size());
    QCOMPARE(spy.count(), runs);
    // No count, no locking.
    QCOMPARE(model.text(Field::Setting), QStringLiteral("77"));
    for (int i = 0; i < CellCount; ++i)
        QVERIFY(!model.cell(i).readOnly);
}

// Column 3 and row 5 cross at cell 39 ("-4"). Flags are given for slots 0..9.
void TestLastDigit::markDigits_data()
{
    QTest::addColumn<bool>("column");
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("rowNumber");
    QTest::addColumn<int>("columnNumber");
    QTest::addColumn<QString>("flags");

    // Column 3: 1, 2.5 -> 2, 9.6 -> 10, 0, -4, x, 7, 10, empty.
    QTest::newRow("column") << true << false << 5 << 3 << "0110001100";
    // Row 5: 3, 4, -4, 8, BlankMark, 1.5 -> 2, "5 ", "", 9.
    QTest::newRow("row") << false << true << 5 << 3 << "0011111011";
    QTest::newRow("column then row") << true << true << 5 << 3 << "0111111111";
    // Each marker reads only its own number.
    QTest::newRow("column without a row") << true << false << 0 << 3 << "0110001100";
    QTest::newRow("row without a column") << false << true << 5 << 0 << "0011111011";
}

void TestLastDigit::markDigits()
{
    QFETCH(bool, column);
    QFETCH(bool, row);
    QFETCH(int, rowNumber);
    QFETCH(int, columnNumber);
    QFETCH(QString, flags);

    BoardModel model;
    clearBoard(model);
    setCells(model, {{3, "1"},
                     {12, "2.5"},
                     {21, "9.6"},
                     {30, "0"},
                     {39, "-4"},
                     {48, "x"},
                     {57, "7"},
                     {66, "10"},
                     {75, ""}});
    setCells(model,
             {{37, "3"}, {38, "4"}, {40, "8"}, {42, "1.5"}, {43, "5 "}, {44, ""}, {45, "9"}});
    // Outside both: must not be read.
    setCells(model, {{4, "5"}, {46, "1"}, {36, "7"}});

    DigitSeen seen{};
    seen[6] = 1; // set before: a marker only adds flags
    if (column)
        MarkColumnDigits(model, qint16(rowNumber), qint16(columnNumber), seen);
    if (row)
        MarkRowDigits(model, qint16(rowNumber), qint16(columnNumber), seen);
    QCOMPARE(flagsText(seen), flags);
}

QTEST_GUILESS_MAIN(TestLastDigit)
#include "test_lastdigit.moc"
