/*
 * Checks how a text is read: whether it counts as filled, whether it is a number text, and which
 * value, floor and rounded value it gives. Each _data slot fills a table, and Qt Test runs the
 * slot of the same name once for each row, so the rules stand in the rows and the slots just
 * compare. The int16 pair feeds the rounded reading into fitInt16, so its rows rest on the
 * rounding rules fixed by the readings rows. The slots share no state.
 */
#include "board/readings.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace sorabel;

// Expected readings: absent is "not a number text".
struct Reading
{
    bool number;
    double value;
    double floor;
    double round;
};

class TestReadings : public QObject
{
    Q_OBJECT
private slots:
    void isFilled_data();
    void isFilled();
    void readings_data();
    void readings();
    void int16_data();
    void int16();
};

void TestReadings::isFilled_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("filled");
    QTest::newRow("empty") << QString() << false;
    // Exactly two half-width spaces read as unfilled; one space or three count as filled, so the
    // rows rule out a test that trims the text.
    QTest::newRow("blank mark") << QStringLiteral("  ") << false;
    QTest::newRow("one space") << QStringLiteral(" ") << true;
    QTest::newRow("three spaces") << QStringLiteral("   ") << true;
    QTest::newRow("letters") << QStringLiteral("ab") << true;
    QTest::newRow("digit") << QStringLiteral("5") << true;
    QTest::newRow("ideographic spaces") << QStringLiteral("　　") << true;
}

void TestReadings::isFilled()
{
    QFETCH(QString, text);
    QFETCH(bool, filled);
    QCOMPARE(IsFilled(text), filled);
}

void TestReadings::readings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("floor");
    QTest::addColumn<double>("round");

    // The defaults let a row for a text that is no number leave out its values, because readings()
    // returns before it compares them.
    auto row = [](const char *name, const QString &text, bool number, double v = 0, double f = 0,
                  double r = 0) { QTest::newRow(name) << text << number << v << f << r; };
    row("plain", "5", true, 5, 5, 5);
    row("plus sign", "+5", true, 5, 5, 5);
    row("spaces around", " 5 ", true, 5, 5, 5);
    row("trailing space from a file", "5 ", true, 5, 5, 5);
    row("trailing point", "5.", true, 5, 5, 5);
    row("leading point", ".5", true, 0.5, 0, 0);
    row("exponent", "1e1", true, 10, 10, 10);
    row("exponent signed", "1E+1", true, 10, 10, 10);
    row("negative exponent", "25e-1", true, 2.5, 2, 2);
    // A tie goes to the even neighbour: 2.5 rounds to 2, but 3.5 rounds to 4.
    row("half to even down", "2.5", true, 2.5, 2, 2);
    row("half to even up", "3.5", true, 3.5, 3, 4);
    row("one and a half", "1.5", true, 1.5, 1, 2);
    // The floor goes down, not towards zero: -2.5 gives -3, while the tie rounds to the even -2.
    row("negative half", "-2.5", true, -2.5, -3, -2);
    row("minus a half", "-0.5", true, -0.5, -1, 0);
    row("floor of 3.7", "3.7", true, 3.7, 3, 4);
    row("leading zeros", "05", true, 5, 5, 5);
    row("big", "40000", true, 40000, 40000, 40000);
    row("big negative", "-40000", true, -40000, -40000, -40000);
    row("exponent without digits", "5e", false);
    row("double sign", "--5", false);
    row("inner space", "5 5", false);
    row("two points", "1.2.3", false);
    row("point alone", ".", false);
    row("sign alone", "-", false);
    row("empty", "", false);
    row("blank mark", "  ", false);
    row("letters", "abc", false);
    row("hexadecimal", "0x10", false);
    row("thousands separator", "1,000", false);
    // Spaces around a number are skipped, a tab is not.
    row("tab around", "\t5", false);
    row("the design text", "Text1", false);
    row("full-width digit", "５", true, 5, 5, 5);
    row("full-width negative", "－３", true, -3, -3, -3);
    row("full-width decimal", "２．５", true, 2.5, 2, 2);
    row("full-width plus and exponent", "＋１Ｅ１", true, 10, 10, 10);
    row("ideographic space around", "　７　", true, 7, 7, 7);
    row("full-width letter", "Ａ", false);

    // Beyond the range of a double: read by the number's size, never by the
    // sign of its exponent, and a number that is not zero never reads as zero.
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    row("too big", "1e400", true, inf, inf, inf);
    row("too big negative", "-1e400", true, -inf, -inf, -inf);
    // 1 with 323 zeros and e-1 is 1e322, still above the largest double (about 1.8e308), so it
    // reads as infinity although its exponent is negative.
    row("too big with a negative exponent", "1" + QString(323, QLatin1Char('0')) + "e-1", true, inf,
        inf, inf);
    // This is 1e-401 written without an exponent.
    row("too small in many digits", "0." + QString(400, QLatin1Char('0')) + "1", true, tiny, 0, 0);
    row("too small", "1e-400", true, tiny, 0, 0);
    // Any negative value above -1 floors to -1, however close to zero it is.
    row("too small negative", "-1e-999", true, -tiny, -1, 0);
    row("too small full-width", "１ｅ－４００", true, tiny, 0, 0);
    // 1e-310 is below the smallest normal double but can still be stored, so it must not be
    // replaced by the smallest value.
    row("subnormal kept", "1e-310", true, 1e-310, 0, 0);
    row("zero with a huge exponent", "0e-999", true, 0, 0, 0);
}

void TestReadings::readings()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    QFETCH(double, floor);
    QFETCH(double, round);

    QCOMPARE(IsNumberText(text), number);
    QCOMPARE(NumberValue(text).has_value(), number);
    QCOMPARE(FloorValue(text).has_value(), number);
    QCOMPARE(RoundValue(text).has_value(), number);
    // The optionals are empty here, and reading through them would be undefined.
    if (!number)
        return;
    QCOMPARE(*NumberValue(text), value);
    QCOMPARE(*FloorValue(text), floor);
    QCOMPARE(*RoundValue(text), round);
    // QCOMPARE takes any tiny value for zero: compare exactly as well, so a
    // value below the smallest normal double is told from 0 and keeps its sign.
    QVERIFY(*NumberValue(text) == value);
    QCOMPARE(std::signbit(*NumberValue(text)), std::signbit(value));
    QVERIFY(*FloorValue(text) == floor);
    QVERIFY(*RoundValue(text) == round);
}

void TestReadings::int16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("value");
    QTest::newRow("small") << QStringLiteral("7") << true << 7;
    QTest::newRow("upper edge") << QStringLiteral("32767") << true << 32767;
    QTest::newRow("lower edge") << QStringLiteral("-32768") << true << -32768;
    QTest::newRow("above") << QStringLiteral("32768") << false << 0;
    QTest::newRow("40000") << QStringLiteral("40000") << false << 0;
    QTest::newRow("-40000") << QStringLiteral("-40000") << false << 0;
    // 32767.5 lies halfway, and its even neighbour 32768 is one above the upper edge.
    QTest::newRow("rounds over the edge") << QStringLiteral("32767.5") << false << 0;
    QTest::newRow("beyond double range") << QStringLiteral("1e400") << false << 0;
    QTest::newRow("not a number") << QStringLiteral("x") << false << 0;
}

void TestReadings::int16()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(int, value);
    // An empty reading and a number out of range both come out as an empty result.
    const auto reading = fitInt16(RoundValue(text));
    QCOMPARE(reading.has_value(), fits);
    if (fits)
        QCOMPARE(int(*reading), value);
    // A number text never stops a reader, however large.
    QVERIFY(IsNumberText(QStringLiteral("1e400")));
}

QTEST_GUILESS_MAIN(TestReadings)
#include "test_readings.moc"
