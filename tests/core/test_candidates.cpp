// Candidate marks: toggling, the fill by elimination (with and without the
// diagonals), the removal of a placed digit from the cells that see it on
// every way a digit is placed, the cells that never take candidates, and
// that each command is one undo step which puts back exactly what it changed.
#include "board/announcements.h"
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/candidates.h"
#include "board/history.h"
#include "boardfixture.h"
#include "collection/boardrecord.h"
#include "hints/lastdigit.h"
#include "lists/puzzletext.h"
#include "recordingmessages.h"

#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Candidates written as "cellNo:digits" pairs apart by spaces ("37:5 5:57");
// "cellNo:" is a cell without any.
QMap<int, Candidates> parseMarks(const QString &text)
{
    QMap<int, Candidates> marks;
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char(':'));
        Candidates set = NoCandidates;
        for (const QChar d : parts.value(1))
            set |= candidateBit(d.digitValue());
        marks.insert(parts.value(0).toInt(), set);
    }
    return marks;
}

QList<Candidates> allMarks(const BoardModel &model)
{
    QList<Candidates> marks;
    for (int i = 0; i < CellCount; ++i)
        marks.append(model.candidates(i));
    return marks;
}

// The solved board with four cells emptied that both hold 2 or 4: r3c5 (23),
// r3c6 (24), r6c5 (50) and r6c6 (51). The main diagonal holds a 2 at r7c7,
// which only diagonal mode lets r6c6 see.
QString rectangleHoles()
{
    QString grid = SolvedGrid;
    grid.remove(QLatin1Char(' '));
    for (const int cellNo : {23, 24, 50, 51})
        grid[cellNo - 1] = QLatin1Char('.');
    return grid;
}

} // namespace

class TestCandidates : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void textsOfCandidates();
    void undoSaysWhichCandidatesCameBack_data();
    void undoSaysWhichCandidatesCameBack();
};

void TestCandidates::rule_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<QString>("start");   // the candidates before the command
    QTest::addColumn<Command>("command"); // run with the undo history watching
    QTest::addColumn<QString>("changed"); // every cell whose candidates it changed, as they end
    QTest::addColumn<int>("steps");       // undo steps it makes

    const QString empty = padded(QString());
    // r5c5 (41) is about to take a 5. Candidate 5 stands in r5c1 (37, its
    // row), r1c5 (5, its column), r4c4 (31, its box), r9c9 (81, its diagonal
    // only), r2c3 (12, none of them) and in r5c5 itself.
    const QString seers = QStringLiteral("37:5 5:57 31:15 81:5 12:5 41:5");
    const QString seen = QStringLiteral("37: 5:7 31:1");
    const QString solvedBut41 = [] {
        QString grid = SolvedGrid;
        grid.remove(QLatin1Char(' '));
        grid[40] = QLatin1Char('.');
        return grid;
    }();

    QTest::newRow("toggle adds a candidate")
        << empty << false << "" << Command([](BoardModel &m) { ToggleCandidate(m, 0, 3); }) << "1:3"
        << 1;
    QTest::newRow("toggle takes one away")
        << empty << false << "1:37" << Command([](BoardModel &m) { ToggleCandidate(m, 0, 3); })
        << "1:7" << 1;
    QTest::newRow("toggle in a cell emptied to no text")
        << padded("5") << false << "" << Command([](BoardModel &m) {
               setCells(m, {{1, ""}});
               ToggleCandidate(m, 0, 9);
           })
        << "1:9" << 2;
    QTest::newRow("toggle in a filled cell changes nothing")
        << padded("5") << false << "1:2"
        << Command([](BoardModel &m) { QVERIFY(!ToggleCandidate(m, 0, 3)); }) << "" << 0;
    QTest::newRow("Ctrl+0 clears a cell, hidden candidates too")
        << padded("5.") << false << "1:2 2:137" << Command([](BoardModel &m) {
               ClearCellCandidates(m, 0);
               ClearCellCandidates(m, 1);
           })
        << "1: 2:" << 2;
    QTest::newRow("fill by row, column and box")
        << rectangleHoles() << false << ""
        << Command([](BoardModel &m) { QCOMPARE(FillCandidates(m), 4); })
        << "23:24 24:24 50:24 51:24" << 1;
    QTest::newRow("fill in diagonal mode sees the diagonals")
        << rectangleHoles() << true << ""
        << Command([](BoardModel &m) { QCOMPARE(FillCandidates(m), 4); })
        << "23:24 24:24 50:24 51:4" << 1;
    QTest::newRow("fill replaces an empty cell's own marks")
        << rectangleHoles() << false << "23:1789"
        << Command([](BoardModel &m) { FillCandidates(m); }) << "23:24 24:24 50:24 51:24" << 1;
    // A given, a typed digit, a 0 and a text that is no number are not
    // empty: the fill gives them nothing and leaves their hidden marks.
    QTest::newRow("fill passes every cell that is not empty") << [&] {
        QString grid = rectangleHoles();
        grid[22] = QLatin1Char('0');
        grid[23] = QLatin1Char('x');
        return grid;
    }() << false << "1:12 23:9" << Command([](BoardModel &m) {
        QCOMPARE(FillCandidates(m), 2);
    }) << "50:24 51:24" << 1;
    QTest::newRow("clear all, hidden candidates too")
        << padded("5") << false << "1:2 41:5 81:19"
        << Command([](BoardModel &m) { ClearAllCandidates(m); }) << "1: 41: 81:" << 1;

    QTest::newRow("typed digit") << empty << false << seers
                                 << Command([](BoardModel &m) { m.setCellText(40, "5"); }) << seen
                                 << 1;
    QTest::newRow("typed digit in diagonal mode")
        << empty << true << seers << Command([](BoardModel &m) { m.setCellText(40, "5"); })
        << seen + " 81:" << 1;
    QTest::newRow("typed full-width digit")
        << empty << false << seers << Command([](BoardModel &m) { m.setCellText(40, "５"); })
        << seen << 1;
    // 5, taken back, then 3 in the same cell: one typed run, one step.
    QTest::newRow("typed run") << empty << false << seers + " 45:3" << Command([](BoardModel &m) {
        m.setCellText(40, "5");
        m.setCellText(40, "");
        m.setCellText(40, "3");
    }) << seen + " 45:" << 1;
    QTest::newRow("clicked digit") << empty << false << seers << Command([](BoardModel &m) {
        m.setSelectedOption(5);
        CellEntry(m, 40);
    }) << seen << 1;
    QTest::newRow("last-digit fill")
        << solvedBut41 << false << seers << Command([](BoardModel &m) { LastDigitFill(m); }) << seen
        << 1;
    QTest::newRow("a text that is no digit takes nothing")
        << empty << false << seers << Command([](BoardModel &m) { m.setCellText(40, "x"); }) << ""
        << 1;
    QTest::newRow("pasted puzzle starts with none")
        << empty << false << seers << Command([](BoardModel &m) {
               RecordingMessages messages;
               QVERIFY(PastePuzzle(m, padded("5"), messages));
           })
        << "37: 5: 31: 81: 12: 41:" << 1;
    QTest::newRow("loaded problem starts with none")
        << empty << false << seers << Command([](BoardModel &m) {
               BoardModel stored;
               loadGrid(stored, padded("..5"));
               RecordToBoard(m, *RecordFromBoard(stored, QStringLiteral("1")), false);
           })
        << "37: 5: 31: 81: 12: 41:" << 1;
    QTest::newRow("数字 empties the board of candidates too")
        << padded("5") << false << seers << Command([](BoardModel &m) { ClearDigits(m); })
        << "37: 5: 31: 81: 12: 41:" << 1;
}

void TestCandidates::rule()
{
    QFETCH(QString, grid);
    QFETCH(bool, diagonal);
    QFETCH(QString, start);
    QFETCH(Command, command);
    QFETCH(QString, changed);
    QFETCH(int, steps);

    BoardModel model;
    loadGrid(model, grid);
    model.setDiagonalMode(diagonal);
    const QMap<int, Candidates> marks = parseMarks(start);
    for (auto it = marks.begin(); it != marks.end(); ++it)
        model.setCandidates(CellIndex(it.key()), it.value());
    History history(model);
    const QList<Candidates> before = allMarks(model);
    const QStringList textsBefore = cellTexts(model);

    command(model);
    QList<Candidates> expected = before;
    const QMap<int, Candidates> ends = parseMarks(changed);
    for (auto it = ends.begin(); it != ends.end(); ++it)
        expected[CellIndex(it.key())] = it.value();
    const QList<Candidates> after = allMarks(model);
    QCOMPARE(after, expected);
    QCOMPARE(history.undoCount(), steps);

    // Undone, exactly as before, the texts too; redone, as after.
    const QStringList textsAfter = cellTexts(model);
    while (history.undo()) {
    }
    QCOMPARE(allMarks(model), before);
    QCOMPARE(cellTexts(model), textsBefore);
    while (history.redo()) {
    }
    QCOMPARE(allMarks(model), after);
    QCOMPARE(cellTexts(model), textsAfter);
}

void TestCandidates::textsOfCandidates()
{
    QCOMPARE(candidateDigitsText(NoCandidates), QString());
    QCOMPARE(candidateDigitsText(candidateBit(1) | candidateBit(3) | candidateBit(7)),
             QStringLiteral("1 3 7"));
    QCOMPARE(candidateDigitsText(AllCandidates), QStringLiteral("1 2 3 4 5 6 7 8 9"));
}

void TestCandidates::undoSaysWhichCandidatesCameBack_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("undone"); // what Ctrl+Z then says
    QTest::newRow("a toggle") << Command([](BoardModel &m) { ToggleCandidate(m, 20, 3); })
                              << "元に戻しました。3行3列の候補 7。";
    QTest::newRow("the first one of a cell")
        << Command([](BoardModel &m) { ToggleCandidate(m, 0, 5); })
        << "元に戻しました。1行1列の候補なし。";
    QTest::newRow("a fill") << Command([](BoardModel &m) { FillCandidates(m); })
                            << "元に戻しました。候補81マス。";
    // A digit brought back is named; the candidates it took back come with it.
    QTest::newRow("a digit") << Command([](BoardModel &m) { m.setCellText(22, "7"); })
                             << "元に戻しました。空、3行5列。";
}

void TestCandidates::undoSaysWhichCandidatesCameBack()
{
    QFETCH(Command, command);
    QFETCH(QString, undone);
    BoardModel model;
    model.setCandidates(20, candidateBit(7));
    History history(model);
    command(model);
    const BoardPicture before = BoardPicture::of(model);
    QVERIFY(history.undo());
    QCOMPARE(restoreSentence(before, model, false, true), undone);
}

QTEST_GUILESS_MAIN(TestCandidates)
#include "test_candidates.moc"
