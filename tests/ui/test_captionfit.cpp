// Captions set closer only where they would not show whole: cut by their
// label's edge, or hidden under a control stacked above the label across the
// caption's line.
#include "ui/captionfit.h"
#include "ui/widgetkit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace sorabel;

class TestCaptionFit : public QObject
{
    Q_OBJECT
private slots:
    void fitsWhereNeeded_data();
    void fitsWhereNeeded();
};

void TestCaptionFit::fitsWhereNeeded_data()
{
    QTest::addColumn<int>("labelWidth");    // pixels, relative to the caption's advance
    QTest::addColumn<QRect>("sibling");     // x from the caption's end, y from the label's top
    QTest::addColumn<bool>("siblingAbove"); // made after the label
    QTest::addColumn<bool>("condensed");
    QTest::newRow("room to spare") << 20 << QRect() << true << false;
    QTest::newRow("cut by its edge") << -3 << QRect() << true << true;
    QTest::newRow("under a box across its line") << 20 << QRect(-6, 0, 40, 15) << true << true;
    QTest::newRow("box below its line") << 20 << QRect(-6, 18, 40, 10) << true << false;
    QTest::newRow("box beneath the label") << 20 << QRect(-6, 0, 40, 15) << false << false;
}

void TestCaptionFit::fitsWhereNeeded()
{
    QFETCH(int, labelWidth);
    QFETCH(QRect, sibling);
    QFETCH(bool, siblingAbove);
    QFETCH(bool, condensed);

    QWidget parent;
    parent.resize(400, 100);
    const QString caption = QStringLiteral("影響を受ける領域の色");
    const QFont font = uiFont(9.75);
    const int advance = qCeil(QFontMetricsF(font).horizontalAdvance(caption));
    const int width = advance + labelWidth;
    auto addSibling = [&] {
        if (!sibling.isNull())
            (new QLineEdit(&parent))->setGeometry(sibling.translated(10 + advance, 10));
    };
    if (!siblingAbove)
        addSibling();
    QLabel *label =
        makeLabel(&parent, QStringLiteral("label"), caption, QRect(10, 10, width, 28), font);
    if (siblingAbove)
        addSibling();

    fitCaptions(&parent);
    QCOMPARE(label->font().letterSpacing() < 0, condensed);
    if (condensed) {
        // Now the caption ends left of the sibling or the label's edge.
        const QFontMetricsF metrics(label->font());
        const qreal right = 10 + metrics.tightBoundingRect(caption).right();
        QVERIFY(right <= 10 + width);
        if (!sibling.isNull())
            QVERIFY(right <= 10 + advance + sibling.left());
        QVERIFY(label->font().letterSpacing() >= -1.5);
    }
}

QTEST_MAIN(TestCaptionFit)
#include "test_captionfit.moc"
