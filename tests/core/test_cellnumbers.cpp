// The 16-bit cell readings the model keeps agree with the general readings.
#include "board/boardmodel.h"
#include "board/cellnumbers.h"
#include "board/readings.h"

#include <QTest>

using namespace sorabel;

// Compares readCellNumber, which turns a text into a whole set of readings, with the separate
// general functions that give those readings one at a time. The first test runs over a table of
// texts, and the second checks that the copy kept by BoardModel equals a fresh reading after each
// text change. Together they let code use the kept readings in place of the general ones.
class TestCellNumbers : public QObject
{
    Q_OBJECT
private slots:
    void agreesWithReadings_data();
    void agreesWithReadings();
    void modelKeepsReadingsCurrent();
};

void TestCellNumbers::agreesWithReadings_data()
{
    QTest::addColumn<QString>("text");
    // Forms the program writes itself.
    for (const char *text : {"5", "5 ", " 5", " 5 ", "05", "0", "00", "9999", "0009", "   7"})
        QTest::newRow(text) << QString::fromLatin1(text);
    // Longer digit runs, edges of 16 bits, signs,
    // fractions, exponents, full-width and ideographic forms, non-numbers.
    const char *const handedOn[] = {
        "32767",  "32768",      "-32768", "-32769", "99999", "000000000012", "-5",
        "+5",     "2.5",        "3.5",    "-2.5",   "5.",    ".5",           "0.5",
        "-0.5",   "0.0",        "-0",     "1e1",    "1e400", "-1e400",       "１２",
        "　５　", "５５５５５", "",       "  ",     " ",     "   ",          "x",
        "5x",     "5 5",        "\t5",    "Text1",  "٣",     "1e-400",       "-1e-999",
    };
    // This list holds full-width and Arabic digits, so it is decoded as UTF-8, unlike the plain
    // ASCII list above.
    for (const char *text : handedOn)
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestCellNumbers::agreesWithReadings()
{
    QFETCH(QString, text);
    const bool filled = IsFilled(text);
    const CellNumber cell = readCellNumber(text);
    QCOMPARE(cell.filled, filled);
    QCOMPARE(cell.number, filled && IsNumberText(text));
    // No value is expected for a blank cell or for one that does not fit 16 bits: 32767 is the
    // last that fits, 32768 the first above.
    QCOMPARE(cell.floor, filled ? fitInt16(FloorValue(text)) : std::nullopt);
    QCOMPARE(cell.round, filled ? fitInt16(RoundValue(text)) : std::nullopt);
    // The rule of CountFilled.
    QCOMPARE(cell.counted, filled && NumberValue(text).value_or(0) > 0);
}

// The model's kept readings follow every change of a cell's text.
void TestCellNumbers::modelKeepsReadingsCurrent()
{
    BoardModel model;
    QVERIFY(!model.cellNumber(0).filled);
    // Neighboring texts differ in their readings, so a result left over from the previous step
    // shows up. 40000 after 2.5, for instance, must drop the kept floor of 2 yet still count.
    for (const QString &text : {QStringLiteral("5 "), QStringLiteral("x"), QStringLiteral("2.5"),
                                QStringLiteral("40000"), BlankMark, QString()}) {
        model.setCellText(0, text);
        const CellNumber kept = model.cellNumber(0);
        const CellNumber fresh = readCellNumber(text);
        QCOMPARE(kept.filled, fresh.filled);
        QCOMPARE(kept.number, fresh.number);
        QCOMPARE(kept.floor, fresh.floor);
        QCOMPARE(kept.round, fresh.round);
        QCOMPARE(kept.counted, fresh.counted);
    }
}

QTEST_GUILESS_MAIN(TestCellNumbers)
#include "test_cellnumbers.moc"
