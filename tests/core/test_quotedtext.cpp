// How a message quotes a cell's text: whole when short, shortened in the
// middle when long.
#include "board/quotedtext.h"

#include <QTest>

using namespace sorabel;

class TestQuotedText : public QObject
{
    Q_OBJECT
private slots:
    void quoted_data();
    void quoted();
    void surrogatePairsStayWhole_data();
    void surrogatePairsStayWhole();
};

void TestQuotedText::quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");

    const QString forty = QString(20, 'a') + QString(20, 'b');
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one letter") << "x"
                                << "x";
    QTest::newRow("exactly forty") << forty << forty;
    QTest::newRow("forty-one: shortened to forty")
        << forty + "c" << QString(20, 'a') + "…" + QString(18, 'b') + "c";
    // The beginning and the end show, so the user can find the cell.
    QTest::newRow("ten thousand") << "始" + QString(9998, 'x') + "終"
                                  << "始" + QString(19, 'x') + "…" + QString(18, 'x') + "終";
    QTest::newRow("spaces and full-width letters")
        << QString(50, QChar(0xFF21)) + "  "
        << QString(20, QChar(0xFF21)) + "…" + QString(17, QChar(0xFF21)) + "  ";
}

void TestQuotedText::quoted()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(quotedText(text), quoted);
    QVERIFY(quotedText(text).size() <= 40);
}

void TestQuotedText::surrogatePairsStayWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    const QString pair = QString::fromUtf8("𠀋"); // one character in two UTF-16 units
    // Cut at 20 units from the front and 19 from the back.
    QTest::newRow("pair across the front cut")
        << QString(19, 'a') + pair + QString(30, 'b') << QString(19, 'a') + "…" + QString(19, 'b');
    QTest::newRow("pair across the back cut")
        << QString(30, 'a') + pair + QString(18, 'b') << QString(20, 'a') + "…" + QString(18, 'b');
    QTest::newRow("pairs only") << pair.repeated(50) << pair.repeated(10) + "…" + pair.repeated(9);
}

void TestQuotedText::surrogatePairsStayWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    const QString result = quotedText(text);
    QCOMPARE(result, quoted);
    QVERIFY(result.size() <= 40);
    QCOMPARE(QString::fromUtf8(result.toUtf8()), result); // no lone half survives
}

QTEST_GUILESS_MAIN(TestQuotedText)
#include "test_quotedtext.moc"
