// The affected areas: which HitList entries are walked, what each one paints,
// when diagonals are painted, and that later paints win.
#include "board/boardmodel.h"
#include "board/readings.h"
#include "hints/affectedareas.h"
#include "unitcells.h"

#include <QSignalSpy>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Colors distinct from every default, so a test sees which slot was used
// and that cells outside the areas keep what they showed.
constexpr Color Area = 0x00FFFF00;
constexpr Color Hit = 0x0000FF00;
constexpr Color Untouched = 0x00123456;

// Returned by value, so a row can append further entries to the result directly.
QStringList repeated(const QString &entry, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list.append(entry);
    return list;
}

// A model whose cells all show the Untouched color and whose slots hold the
// test colors. The cells hold digits; only HitList decides what is painted.
void prepare(BoardModel &model, const QStringList &hitList)
{
    model.setColorSlot(ColorSlot::Area, Area);
    model.setColorSlot(ColorSlot::Hit, Hit);
    // The model counts cells from 0 to 80, while HitList and the expectations count from 1 to 81.
    for (int i = 0; i < 81; ++i) {
        model.setCellText(i, QString::number(9 - i % 9));
        model.setCellColor(i, Untouched);
    }
    model.setHitList(hitList);
}

} // namespace

class TestAffectedAreas : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void findBox();
};

void TestAffectedAreas::walk_data()
{
    QTest::addColumn<QStringList>("hitList");
    QTest::addColumn<bool>("diagonal");
    // Written as c for column, r for row and b for box, each with its number, and main or anti for
    // a diagonal. Cell 41 is in row 5, column 5 and box 5, hence "c5 r5 b5".
    QTest::addColumn<QString>("areas");   // painted ColorArea unless listed below
    QTest::addColumn<QList<int>>("hits"); // cells that end ColorHit

    const QString B = BlankMark;
    const QString star = QStringLiteral("*");

    // Stops and skips of the walk.
    QTest::newRow("star first paints nothing")
        << QStringList{star, "1", "41"} << true << QString() << QList<int>{};
    QTest::newRow("blank, zero and negative skipped")
        << QStringList{B, "0", B, "-3", "41", star} << false << "c5 r5 b5" << QList<int>{41};
    QTest::newRow("nothing read after the star")
        << QStringList{"2", star, "80", "81"} << true << "c2 r1 b1" << QList<int>{2};
    // The end of the list stops the walk just as a star does. Cell 1 keeps its hit color because
    // column 9, row 9 and box 9 do not reach it.
    QTest::newRow("fifteen numbers without star")
        << (repeated("1", 14) << "81") << false << "c1 r1 b1 c9 r9 b9" << QList<int>{1, 81};
    // Here 81 is the seventeenth entry, and it must still be painted.
    QTest::newRow("grown list walked past slot 15")
        << (repeated("1", 16) << "81" << star) << false << "c1 r1 b1 c9 r9 b9" << QList<int>{1, 81};
    QTest::newRow("initial single spaces skipped")
        << repeated(" ", 15) << true << QString() << QList<int>{};
    QTest::newRow("spaces around a listed cell") << (repeated(" ", 3) << "5"
                                                                      << " ")
                                                 << false << "c5 r1 b2" << QList<int>{5};
    // 40000 is past 32767, the largest signed 16-bit number. Such entries are skipped without
    // stopping the walk or raising an error.
    QTest::newRow("no cell above 81 or beyond 16 bits")
        << QStringList{"82", "40000", "1e9", "x", "-", star} << true << QString() << QList<int>{};
    // Read as 2, 4 and 12. Cell 2 is missing from the hits because cell 4 lies in the same row,
    // and painting row 1 again covers it.
    QTest::newRow("entry read rounded, half to even")
        << QStringList{"1.5", "3.5", "12.4", star} << false << "c2 r1 b1 c4 b2 c3 r2"
        << QList<int>{4, 12};

    // Later paints win: row 1 is painted again for cell 5.
    QTest::newRow("1 then 5") << QStringList{"1", "5", star} << false << "c1 r1 b1 c5 b2"
                              << QList<int>{5};

    // Diagonals, switch off and on.
    QTest::newRow("cell 1 off") << QStringList{"1", star} << false << "c1 r1 b1" << QList<int>{1};
    QTest::newRow("cell 1 on") << QStringList{"1", star} << true << "c1 r1 b1 main"
                               << QList<int>{1};
    QTest::newRow("cell 9 off") << QStringList{"9", star} << false << "c9 r1 b3" << QList<int>{9};
    QTest::newRow("cell 9 on") << QStringList{"9", star} << true << "c9 r1 b3 anti"
                               << QList<int>{9};
    QTest::newRow("cell 41 off") << QStringList{"41", star} << false << "c5 r5 b5"
                                 << QList<int>{41};
    // The center cell lies on both diagonals, yet only the main one is painted.
    QTest::newRow("cell 41 on, main diagonal only")
        << QStringList{"41", star} << true << "c5 r5 b5 main" << QList<int>{41};
    QTest::newRow("cell 2 off") << QStringList{"2", star} << false << "c2 r1 b1" << QList<int>{2};
    QTest::newRow("cell 2 on, off the diagonals")
        << QStringList{"2", star} << true << "c2 r1 b1" << QList<int>{2};
    QTest::newRow("cell 73 on") << QStringList{"73", star} << true << "c1 r9 b7 anti"
                                << QList<int>{73};
    // The diagonal is decided cell by cell: only 81 lies on one, so main is painted for it and
    // nothing extra for 2 or 40. None of the three falls in an area painted after it, so all stay
    // hits.
    QTest::newRow("several cells, also off the diagonals")
        << QStringList{"2", "81", "40", star} << true << "c2 r1 b1 c9 r9 b9 main c4 r5 b5"
        << QList<int>{2, 40, 81};
}

void TestAffectedAreas::walk()
{
    QFETCH(QStringList, hitList);
    QFETCH(bool, diagonal);
    QFETCH(QString, areas);
    QFETCH(QList<int>, hits);

    BoardModel model;
    prepare(model, hitList);
    // Kept to show that the walk only reads the list.
    const QStringList listBefore = model.hitList();
    setDiagonalBox(model, diagonal);
    // Created after the setup, so that only signals sent during the walk are counted.
    QSignalSpy spy(&model, &BoardModel::changed);

    AffectedAreas(model);

    const QSet<int> area = areaCells(areas);
    for (int cellNo = 1; cellNo <= 81; ++cellNo) {
        // Hits are tested first because a listed cell also belongs to its own row, column and box.
        // A hit covered by a later area is left out of the hits column and so expects the area
        // color.
        const Color expected = hits.contains(cellNo)   ? Hit
                               : area.contains(cellNo) ? Area
                                                       : Untouched;
        // Reported by hand rather than with QCOMPARE, so that the message names the cell and shows
        // both colors in hexadecimal.
        if (model.cell(cellNo - 1).color != expected)
            QFAIL(qPrintable(QStringLiteral("cell %1: color %2, expected %3")
                                 .arg(cellNo)
                                 .arg(model.cell(cellNo - 1).color, 6, 16, QLatin1Char('0'))
                                 .arg(expected, 6, 16, QLatin1Char('0'))));
    }
    QCOMPARE(model.hitList(), listBefore);
    // However many cells are painted, the model announces one change; a walk that paints nothing
    // announces none.
    QCOMPARE(spy.count(), area.isEmpty() && hits.isEmpty() ? 0 : 1);
}

void TestAffectedAreas::findBox()
{
    // Row b - 1 of BoxTable lists the nine cell numbers of box b, so this goes through all 81
    // cells and expects FindBox to lead back to the row.
    for (int b = 1; b <= 9; ++b) {
        for (int k = 0; k < 9; ++k)
            QCOMPARE(FindBox(qint16(BoxTable[b - 1][k])), qint16(b));
    }
    // The numbers just outside 1 to 81 belong to no box and give 0.
    QCOMPARE(FindBox(0), qint16(0));
    QCOMPARE(FindBox(82), qint16(0));

    // A box is painted in full, and nothing else.
    BoardModel model;
    prepare(model, {});
    // The argument is a cell, not a box: 50 is in row 6 and column 5, hence box 5. That cell gets
    // the area color like its neighbors, since the hit color is not PaintBox's work.
    PaintBox(model, 50);
    const QSet<int> box = areaCells(QStringLiteral("b5"));
    for (int cellNo = 1; cellNo <= 81; ++cellNo)
        QCOMPARE(model.cell(cellNo - 1).color, box.contains(cellNo) ? Area : Untouched);
}

QTEST_GUILESS_MAIN(TestAffectedAreas)
#include "test_affectedareas.moc"
