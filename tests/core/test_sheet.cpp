// The drawn sheets in the core: which cell texts print as what, where the
// boards go on A4 and Letter pages, and the "問題集から印刷" command with the
// printer seam's double (range errors before any dialog, the problems handed
// over with their headings, what was left out).
#include "board/boardmodel.h"
#include "collection/boardrecord.h"
#include "collection/problemrecord.h"
#include "print/sheet.h"
#include "print/sheetprint.h"
#include "recordingmessages.h"
#include "recordingprinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorabel;

// Checks the way from a board or a problem file to paper in three stages: a BoardModel turned into
// a SheetBoard, the rectangles a page is divided into, and the print command that joins file,
// range, printer and messages. Qt Test runs cellTexts and places once for each row of the _data
// slot of the same name. The command tests write real files in a temporary directory and read the
// outcome from recording doubles, so nothing reaches a printer. Each test builds its own model and
// doubles, so no state passes between them.
class TestSheet : public QObject
{
    Q_OBJECT
private slots:
    void cellTexts_data();
    void cellTexts();
    void places_data();
    void places();
    void collectionPrint();
    void collectionPrintRefusals();
};

void TestSheet::cellTexts_data()
{
    // Column names and types must match the QFETCH lines in cellTexts; SheetMark travels as an int
    // on both sides.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("leftOut");
    // The trailing space does not keep the 5 from being read, and the read-only flag makes it
    // Given where the next row's 7 is Typed.
    QTest::newRow("given from a file") << "5 " << true << 5 << int(SheetMark::Given) << 0;
    QTest::newRow("typed") << "7" << false << 7 << int(SheetMark::Typed) << 0;
    QTest::newRow("full-width") << "９" << false << 9 << int(SheetMark::Typed) << 0;
    QTest::newRow("blank mark") << "  " << false << 0 << int(SheetMark::Empty) << 0;
    QTest::newRow("empty") << "" << false << 0 << int(SheetMark::Empty) << 0;
    QTest::newRow("zero") << "0" << false << 0 << int(SheetMark::Empty) << 1;
    // The count is of cells, not characters: "12" adds 1.
    QTest::newRow("two digits") << "12" << false << 0 << int(SheetMark::Empty) << 1;
    QTest::newRow("letter") << "a" << false << 0 << int(SheetMark::Empty) << 1;
    // QChar's own digit test would accept this character, so the reading has to be narrower than
    // that and still take the full-width row above.
    QTest::newRow("other script's digit") << "٣" << false << 0 << int(SheetMark::Empty) << 1;
}

void TestSheet::cellTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(int, digit);
    QFETCH(int, mark);
    QFETCH(int, leftOut);
    BoardModel model;
    model.setCellText(30, text);
    model.setCellReadOnly(30, readOnly);
    const SheetBoard board = sheetOfBoard(model);
    QCOMPARE(board.cells[30].digit, digit);
    QCOMPARE(int(board.cells[30].mark), mark);
    QCOMPARE(board.leftOut, leftOut);
    // The third line is there only when something was left out: "12" gives three lines, a blank
    // cell two.
    QCOMPARE(board.heading.size(), leftOut > 0 ? 3 : 2);
    // No problem loaded: the description box's prompt is not printed.
    QCOMPARE(board.heading[0], QStringLiteral("新しい問題…"));
    QCOMPARE(board.heading[1], QStringLiteral("難易度 3"));
    if (leftOut > 0)
        QVERIFY(board.heading.last().contains(QStringLiteral("1 個")));

    // Candidates print where the board shows them: in an empty cell, while
    // "候補を表示" is ticked.
    model.setCandidates(30, candidateBit(2) | candidateBit(8));
    // Hiding keeps the candidates in the model, so ticking the box again brings them back without
    // setting them anew.
    model.setCandidatesShown(false);
    QCOMPARE(sheetOfBoard(model).cells[30].candidates, NoCandidates);
    model.setCandidatesShown(true);
    // A digit of 0 does not prove the cell empty: "0" and "12" give it too, but their text still
    // occupies the cell, and leftOut tells them apart.
    QCOMPARE(sheetOfBoard(model).cells[30].candidates,
             digit == 0 && leftOut == 0 ? Candidates(candidateBit(2) | candidateBit(8))
                                        : NoCandidates);
}

void TestSheet::places_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<int>("perPage");
    // In points: A4 is 210 x 297 mm, Letter 8.5 x 11 inches.
    for (const auto &[name, page] : {std::pair{"A4", QSizeF(210 * PointsPerMm, 297 * PointsPerMm)},
                                     {"Letter", QSizeF(612, 792)}}) {
        // Two papers times four counts make eight rows.
        for (int perPage : {1, 2, 4, 6})
            QTest::addRow("%s, %d", name, perPage) << page << perPage;
    }
}

void TestSheet::places()
{
    QFETCH(QSizeF, page);
    QFETCH(int, perPage);
    const QList<SheetPlace> places = sheetPlaces(page, perPage);
    QCOMPARE(places.size(), perPage);
    const QRectF paper(QPointF(0, 0), page);
    // Headings and grids must keep a 10 mm margin on every side.
    const QRectF inner =
        paper.adjusted(10 * PointsPerMm, 10 * PointsPerMm, -10 * PointsPerMm, -10 * PointsPerMm);
    for (int k = 0; k < places.size(); ++k) {
        const SheetPlace &place = places[k];
        QVERIFY(inner.contains(place.heading));
        QVERIFY(inner.contains(place.grid));
        QVERIFY(place.heading.bottom() <= place.grid.top());
        QCOMPARE(place.grid.width(), place.grid.height());
        // The 0.01 point allows for rounding when a grid reaches the 140 mm limit.
        QVERIFY(place.grid.width() <= 140 * PointsPerMm + 0.01);
        QVERIFY(place.grid.width() > 65 * PointsPerMm); // big enough to write in
        QVERIFY(place.candidateSize() < place.digitSize() / 2);
        QVERIFY(place.thinLine() < place.thickLine());
        // Compares each place with the earlier ones, so each pair is tested once, 15 pairs for six
        // boards. Uniting heading and grid also covers the gap between them.
        for (int j = 0; j < k; ++j)
            QVERIFY(!places[j]
                         .grid.united(places[j].heading)
                         .intersects(place.grid.united(place.heading)));
        // Cell 80 is the last, counting from 0, and candidate 9 its last mark; both must end
        // exactly at the grid's corner, so no offset builds up over the cells.
        QCOMPARE(sheetCellRect(place, 80).bottomRight(), place.grid.bottomRight());
        QCOMPARE(sheetCandidateRect(place, 80, 9).bottomRight(), place.grid.bottomRight());
    }
    if (perPage == 1) {
        QVERIFY(qAbs(places[0].grid.width() - 140 * PointsPerMm) < 0.01);
        QVERIFY(qAbs(places[0].grid.center().x() - page.width() / 2) < 0.01);
    }
    // An unsupported count gives an empty list, not a nearby layout.
    QVERIFY(sheetPlaces(page, 3).isEmpty());
}

void TestSheet::collectionPrint()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mondai.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int n = 1; n <= 4; ++n) {
        BoardModel board;
        // Problem n has the digit n in cell index n, so a sheet shows which record it came from.
        board.setCellText(n, QString::number(n));
        board.setText(Field::txtMondaiMemo, QStringLiteral("説明%1").arg(n));
        board.setDiagonalMode(n == 4);
        // Record 2 is all zero bytes, which reads as a number without a problem but still keeps
        // its place, so the next ones stay 3 and 4.
        file.write(n == 2 ? QByteArray(RecordSize, '\0')
                          : recordBytes(*RecordFromBoard(board, QString::number(n))));
    }
    // Closing flushes the buffered records before the command opens the path.
    file.close();

    BoardModel model;
    model.setText(Field::lblMondaiFile, path); // chosen, the collection window closed since
    QCOMPARE(sheetCollectionFile(model), path);
    fixture::RecordingMessages messages;
    fixture::RecordingPrinter printer;
    QVERIFY(PrintCollectionSheets(model, QStringLiteral("1-6"), 2, printer, messages));
    QCOMPARE(printer.sheetDialogs, 1);
    QCOMPARE(printer.perPages, QList<int>{2});
    // Of 1-6, number 2 is empty and 5 and 6 lie past the end, which leaves 1, 3 and 4.
    QCOMPARE(printer.sheets.size(), 3);
    const QList<int> numbers{1, 3, 4};
    for (int k = 0; k < 3; ++k) {
        const SheetBoard &sheet = printer.sheets[k];
        const int n = numbers[k];
        QVERIFY2(sheet.heading[0].startsWith(QStringLiteral("問題 %1　難易度 3").arg(n)),
                 qPrintable(sheet.heading[0]));
        QCOMPARE(sheet.heading[1], QStringLiteral("説明%1").arg(n));
        QCOMPARE(sheet.cells[n].digit, n);
        // The cells were never made read-only above, yet digits from a collection print as Given.
        QCOMPARE(sheet.cells[n].mark, SheetMark::Given);
        QCOMPARE(sheet.diagonal, n == 4);
    }
    fixture::expectOneMessage(messages,
                              {"問題のない番号 1 個を飛ばしました（2）", "4 より後の番号 2 個"});
}

void TestSheet::collectionPrintRefusals()
{
    BoardModel model;
    fixture::RecordingMessages messages;
    fixture::RecordingPrinter printer;
    // No file chosen in this run: nothing to print from.
    QCOMPARE(sheetCollectionFile(model), QString());
    // A range that does not read is told before any dialog, and can be mended.
    QVERIFY(!PrintCollectionSheets(model, QStringLiteral("5-2"), 4, printer, messages));
    // No file is chosen yet and the message still quotes the range, so the range is checked first.
    fixture::expectOneMessage(messages, {"5-2"});
    QCOMPARE(printer.sheetDialogs, 0);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("empty.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    model.setText(Field::lblMondaiFile, path);
    // The double keeps earlier messages, and the "5-2" one would spoil the next count.
    messages.shown.clear();
    // Returns true although nothing is printed; false was the answer to the unreadable range.
    QVERIFY(PrintCollectionSheets(model, QStringLiteral("1-"), 4, printer, messages));
    QCOMPARE(printer.sheets.size(), 0);
    fixture::expectOneMessage(messages, {"印刷する問題がありません"});

    // A cancelled dialog: nothing read, nothing said.
    printer.accept = false;
    messages.shown.clear();
    QVERIFY(PrintCollectionSheets(model, QStringLiteral("1-"), 4, printer, messages));
    // The one entry is left from the empty-file call; the cancelled dialog adds none.
    QCOMPARE(printer.perPages.size(), 1);
    QVERIFY(messages.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestSheet)
#include "test_sheet.moc"
