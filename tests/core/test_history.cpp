// The undo history: one step per command, whoever starts it; typed runs in one
// cell as one step; redo dropped by a new change; the depth of 1,000 steps.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "board/history.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "collection/boardrecord.h"
#include "hints/duplicates.h"
#include "hints/judgement.h"
#include "hints/lastdigit.h"
#include "hints/sums.h"
#include "lists/puzzletext.h"
#include "puzzletexts.h"
#include "recordingmessages.h"

#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// What a step restores: every cell's text and read-only flag, the header of
// the loaded problem, the memo and DiagonalMode.
struct Restored
{
    // Entry i of texts and of locks belongs to the cell with index i, counted from 0.
    QStringList texts;
    QList<bool> locks;
    QStringList header; // lblMondaiNum, TB_NUN, txtMondaiMemo
    QString memo;
    bool diagonal = false;
    // The undo and redo checks compare through this operator, so a member left out of it would go
    // untested. Colors and Field::Setting are absent because an undo leaves them alone;
    // eachCommandIsOneStep compares those separately.
    bool operator==(const Restored &o) const
    {
        return texts == o.texts && locks == o.locks && header == o.header && memo == o.memo &&
               diagonal == o.diagonal;
    }
};

Restored restored(const BoardModel &model)
{
    // The initializers follow the order of the members. The empty braces stand for locks, which
    // the loop below fills.
    Restored state{cellTexts(model),
                   {},
                   {model.text(Field::lblMondaiNum), model.text(Field::TB_NUN),
                    model.text(Field::txtMondaiMemo)},
                   model.text(Field::txtMemo01),
                   model.diagonalMode()};
    for (int i = 0; i < CellCount; ++i)
        state.locks.append(model.cell(i).readOnly);
    return state;
}

// Kept apart from restored(), since colors must survive an undo unchanged while everything in
// Restored goes back.
QList<Color> colors(const BoardModel &model)
{
    QList<Color> list;
    for (int i = 0; i < CellCount; ++i)
        list.append(model.cell(i).color);
    return list;
}

} // namespace

namespace QTest {
// QCOMPARE calls this to print both states when they differ. It releases the result with delete[],
// so the text has to be a copy from qstrdup.
template <> char *toString(const Restored &state)
{
    return qstrdup(qPrintable(state.texts.join(QLatin1Char('|')) + QStringLiteral(" header ") +
                              state.header.join(QLatin1Char('|')) + QStringLiteral(" memo ") +
                              state.memo + QStringLiteral(" diagonal ") +
                              QString::number(state.diagonal)));
}
} // namespace QTest

// init() and cleanup() run around each data row as well as each plain test, so every case starts
// with a fresh model and an empty history.
class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void eachCommandIsOneStep_data();
    void eachCommandIsOneStep();
    void analysesMakeNoStep_data();
    void analysesMakeNoStep();
    void earlyAnnouncementDoesNotEndTheCommand();
    void loadedProblemIsUndoneWhole();
    void diagonalModeAloneMakesNoStep();

    void typedRunIsOneStep();
    void typedRunEndsAtAnotherTarget();
    void typedRunBackToItsStartLeavesNoStep();
    void textsTypedAreSteps();

    void newChangeDropsRedo();
    void nothingToUndoOrRedo();
    void keepsTheLastThousandSteps();

private:
    // Declared before m_history, which works on this model. Members are destroyed in reverse
    // order, so the history goes first here too, as in cleanup().
    std::unique_ptr<BoardModel> m_model;
    std::unique_ptr<History> m_history;
};

void TestHistory::init()
{
    m_model = std::make_unique<BoardModel>();
    // A problem in play: givens locked, a digit picked, a memo, colored cells.
    applyPuzzle(*m_model, *readPuzzleText(PuzzleLine).digits);
    // With option 2 selected, a CellEntry click writes "2" until a test selects another digit.
    m_model->setSelectedOption(2);
    m_model->setText(Field::txtMemo01, QStringLiteral("前の数字 = 空白"));
    // Gives the cells a color that an undo could wrongly reset, and gives ClearColors something to
    // change.
    paintAll(*m_model, 0x00FF0000);
    // Created last, so that none of the setup above counts as a step: the tests rely on
    // undoCount() starting at 0.
    m_history = std::make_unique<History>(*m_model);
}

void TestHistory::cleanup()
{
    // The history was built on a reference to the model and must go before it.
    m_history.reset();
    m_model.reset();
}

void TestHistory::eachCommandIsOneStep_data()
{
    QTest::addColumn<Command>("setUp");
    QTest::addColumn<Command>("command");
    const Command nothing = [](BoardModel &) {};
    QTest::newRow("click entry") << nothing << Command([](BoardModel &m) { CellEntry(m, 2); });
    QTest::newRow("click entry on a given")
        << nothing << Command([](BoardModel &m) { CellEntry(m, 0); });
    QTest::newRow("typed edit") << nothing << Command([](BoardModel &m) { m.setCellText(2, "7"); });
    QTest::newRow("ｵｰﾙｸﾘｱ") << nothing << Command([](BoardModel &m) { AllClear(m); });
    QTest::newRow("数字") << nothing << Command([](BoardModel &m) { ClearDigits(m); });
    // Every cell blank already: the clear only unlocks one, and that alone is a step.
    QTest::newRow("数字 changing a lock alone") << Command([](BoardModel &m) {
        ClearDigits(m);
        m.setCellReadOnly(40, true);
    }) << Command([](BoardModel &m) { ClearDigits(m); });
    // Row 9 holds 1..8 beside its first cell, and column 1 no 9: the fill writes 9 there.
    QTest::newRow("最終数字") << Command([](BoardModel &m) {
        setCells(m, {{74, "1"},
                     {75, "2"},
                     {76, "3"},
                     {77, "4"},
                     {78, "5"},
                     {79, "6"},
                     {80, "7"},
                     {81, "8"}});
    }) << Command([](BoardModel &m) { LastDigitFill(m); });
    QTest::newRow("loaded problem") << nothing << Command([](BoardModel &m) {
        // A record of another puzzle, as the collection window's "読み込み" puts it on.
        BoardModel stored;
        RecordingMessages messages;
        PastePuzzle(stored, OtherPuzzleLine, messages);
        RecordToBoard(m, *RecordFromBoard(stored, QStringLiteral("4")), false);
    });
    QTest::newRow("problem read beyond the file's end")
        << nothing << Command([](BoardModel &m) { RecordToBoard(m, ProblemRecord{}, true); });
    QTest::newRow("pasted puzzle") << nothing << Command([](BoardModel &m) {
        RecordingMessages messages;
        PastePuzzle(m, OtherPuzzleLine, messages);
    });
}

void TestHistory::eachCommandIsOneStep()
{
    QFETCH(Command, setUp);
    QFETCH(Command, command);
    BoardModel &model = *m_model;
    // Taken before setUp, this is the state with an empty history. The state called before is the
    // one just ahead of the command, and the two differ when setUp changes the board.
    const Restored atStart = restored(model);
    setUp(model);
    const Restored before = restored(model);
    // Read after setUp, so that the command is measured by the difference and not by an absolute
    // count.
    const int steps = m_history->undoCount();
    command(model);
    const Restored after = restored(model);
    // Guards the rest of the test: if the command changed nothing, the comparisons after undo and
    // redo would prove nothing.
    QVERIFY(!(after == before));
    QCOMPARE(m_history->undoCount(), steps + 1);
    // Saved before the undo, because the command may have changed the colors and the count, and
    // the undo must leave these newer values in place.
    const QList<Color> colorsAfter = colors(model);
    const QString count = model.text(Field::Setting);

    QVERIFY(m_history->undo());
    QCOMPARE(restored(model), before);
    // Colors and the count stay until the next analysis.
    QCOMPARE(colors(model), colorsAfter);
    QCOMPARE(model.text(Field::Setting), count);
    QCOMPARE(m_history->redoCount(), 1);

    QVERIFY(m_history->redo());
    // A redo must bring back the same state the command left, and must move the step back from the
    // redo side to the undo side.
    QCOMPARE(restored(model), after);
    QCOMPARE(m_history->undoCount(), steps + 1);
    QCOMPARE(m_history->redoCount(), 0);

    // Takes back the steps of setUp as well, until undo() returns false. Nothing may be left that
    // the history cannot reach.
    while (m_history->undo()) {
    }
    QCOMPARE(restored(model), atStart);
}

void TestHistory::analysesMakeNoStep_data()
{
    // These commands may change colors, sums, checks or the hit list, but nothing that Restored
    // holds, so no step may appear.
    QTest::addColumn<Command>("command");
    QTest::newRow("judgement") << Command([](BoardModel &m) {
        RecordingMessages messages;
        JudgeDigit(m, 5, messages);
    });
    QTest::newRow("和　45") << Command([](BoardModel &m) { SumAll(m); });
    QTest::newRow("同じ数字") << Command([](BoardModel &m) { FindDuplicates(m); });
    QTest::newRow("色") << Command([](BoardModel &m) { ClearColors(m); });
    QTest::newRow("ﾁｪｯｸ欄") << Command([](BoardModel &m) { ClearChecks(m); });
    // init() has already put this same puzzle on the board. A command that ends in the state it
    // started from leaves no step, even if it writes to the cells.
    QTest::newRow("paste of the board's own puzzle") << Command([](BoardModel &m) {
        RecordingMessages messages;
        PastePuzzle(m, PuzzleLine, messages);
    });
}

void TestHistory::analysesMakeNoStep()
{
    QFETCH(Command, command);
    command(*m_model);
    QCOMPARE(m_history->undoCount(), 0);
}

void TestHistory::earlyAnnouncementDoesNotEndTheCommand()
{
    // A command that shows its board before a message box and then ends
    // without any further change is still one step, ended at its scope.
    BoardModel &model = *m_model;
    const Restored before = restored(model);
    {
        // While the scope is open, the changes inside it belong to one command.
        UpdateScope scope(model);
        model.setCellText(2, QStringLiteral("6"));
        // Announces the edit early. The step must stay open all the same, so the count below is
        // still 0.
        model.flush();
        QCOMPARE(m_history->undoCount(), 0);
    }
    // The scope has closed with nothing changed since flush(), yet the edit made before it must
    // not be lost as a step.
    QCOMPARE(m_history->undoCount(), 1);
    // A separate command has to start a new step and not be added to the one that has just ended.
    CellEntry(model, 3);
    QCOMPARE(m_history->undoCount(), 2);
    QVERIFY(m_history->undo());
    QVERIFY(m_history->undo());
    QCOMPARE(restored(model), before);
}

void TestHistory::loadedProblemIsUndoneWhole()
{
    // A diagonal problem of another puzzle, number 12, difficulty 5, as
    // "読み込み" puts it on; then the player's own entry.
    BoardModel stored;
    RecordingMessages messages;
    PastePuzzle(stored, OtherPuzzleLine, messages);
    stored.setDiagonalMode(true);
    stored.setText(Field::TB_NUN, QStringLiteral("5"));
    stored.setText(Field::txtMondaiMemo, QStringLiteral("斜めの難問"));
    // The dereference needs RecordFromBoard to return a value. The record is taken last, after the
    // mode and both header texts are set, so that it carries them.
    const ProblemRecord record = *RecordFromBoard(stored, QStringLiteral("12"));

    BoardModel &model = *m_model;
    const Restored before = restored(model);
    RecordToBoard(model, record, false);
    const Restored loaded = restored(model);
    // Every part of the step changed.
    QVERIFY(loaded.texts != before.texts);
    QVERIFY(loaded.locks != before.locks);
    // The header texts come back padded with spaces: "12" to five characters and "5" to two.
    QCOMPARE(loaded.header,
             QStringList({QStringLiteral("12   "), QStringLiteral("5 "), record.Description}));
    QVERIFY(loaded.diagonal);
    // Texts, locks, header and diagonal mode all changed, but they count as one step together.
    QCOMPARE(m_history->undoCount(), 1);

    CellEntry(model, 2);
    // Takes back the player's entry alone, so the loaded problem must still be complete.
    QVERIFY(m_history->undo());
    QCOMPARE(restored(model), loaded);
    QVERIFY(m_history->undo());
    QCOMPARE(restored(model), before);
    QVERIFY(!m_history->undo());
    // Both steps are now on the redo side. The first redo restores the load and not yet the entry
    // after it.
    QVERIFY(m_history->redo());
    QCOMPARE(restored(model), loaded);
}

void TestHistory::diagonalModeAloneMakesNoStep()
{
    // The options window's "斜め有効" turns DiagonalMode alone: the ticked box
    // and the mode stay together, no undo turns the mode back.
    BoardModel &model = *m_model;
    {
        // The mode is switched once inside a scope and twice without one, because neither way may
        // leave a step.
        UpdateScope scope(model);
        model.setDiagonalMode(true);
    }
    model.setDiagonalMode(false);
    model.setDiagonalMode(true);
    QCOMPARE(m_history->undoCount(), 0);
    CellEntry(model, 2);
    QVERIFY(m_history->undo());
    // The mode was already on when the entry was made, so undoing the entry must leave it on.
    QVERIFY(model.diagonalMode());
    QVERIFY(!m_history->undo());
}

void TestHistory::typedRunIsOneStep()
{
    BoardModel &model = *m_model;
    CellEntry(model, 2); // SUUJI1(2): "2"
    const Restored afterClick = restored(model);
    // Each text stands for the cell after one keystroke. The four edits join into one run, but not
    // with the click before them: 1 + 1 = 2 steps.
    for (const char *text : {"", "1", "12", "1"})
        model.setCellText(2, QString::fromLatin1(text));
    QCOMPARE(m_history->undoCount(), 2);
    QVERIFY(m_history->undo());
    QCOMPARE(restored(model), afterClick);
    // A redo goes straight to the last text of the run, without stopping at "", "1" or "12".
    QVERIFY(m_history->redo());
    QCOMPARE(model.cellText(2), QStringLiteral("1"));

    // After an undo the next keystroke starts a run of its own.
    QVERIFY(m_history->undo());
    model.setCellText(2, QStringLiteral("3"));
    model.setCellText(2, QStringLiteral("34"));
    // Again the click and one run. The undone run has been dropped, and "3" and "34" share the new
    // one.
    QCOMPARE(m_history->undoCount(), 2);
    QVERIFY(m_history->undo());
    QCOMPARE(model.cellText(2), QStringLiteral("2"));
}

void TestHistory::typedRunEndsAtAnotherTarget()
{
    BoardModel &model = *m_model;
    model.setCellText(2, QStringLiteral("1"));
    model.setCellText(3, QStringLiteral("4"));
    model.setCellText(2, QStringLiteral("18")); // back in the first cell: a new run
    // Makes no step itself. Without it the change from "18" to "1" would join the run before it
    // and one step would be missing.
    m_history->endTypingRun();                  // the focus left the cell and came back
    model.setCellText(2, QStringLiteral("1"));
    CellEntry(model, 2); // a click between keystrokes ends the run too
    model.setCellText(2, QStringLiteral("25"));
    // One each for "1", "4", "18", the second "1", the click that writes "2", and "25".
    QCOMPARE(m_history->undoCount(), 6);

    // Cells 3 and 4 (open cells of the puzzle) after each undo, newest first.
    const QStringList expected[] = {{"2", "4"}, {"1", "4"}, {"18", "4"},
                                    {"1", "4"}, {"1", ""},  {"", ""}};
    // The first undo takes back "25" and shows the "2" of the click; the last one leaves both
    // cells empty.
    for (const QStringList &cells : expected) {
        QVERIFY(m_history->undo());
        QCOMPARE(QStringList({model.cellText(2), model.cellText(3)}), cells);
    }
    QVERIFY(!m_history->undo());
}

void TestHistory::typedRunBackToItsStartLeavesNoStep()
{
    BoardModel &model = *m_model;
    CellEntry(model, 2);
    model.setCellText(2, QStringLiteral("23"));
    // Back at the "2" the run started from, so the step begun by "23" disappears and just the
    // click remains.
    model.setCellText(2, QStringLiteral("2"));
    QCOMPARE(m_history->undoCount(), 1);
    // The next keystroke must still make a step, and its undo must lead to "2", not to the
    // abandoned "23".
    model.setCellText(2, QStringLiteral("9"));
    QCOMPARE(m_history->undoCount(), 2);
    QVERIFY(m_history->undo());
    QCOMPARE(model.cellText(2), QStringLiteral("2"));
}

void TestHistory::textsTypedAreSteps()
{
    BoardModel &model = *m_model;
    const Restored before = restored(model);
    model.setText(Field::txtMemo01, QStringLiteral("メ"));
    model.setText(Field::txtMemo01, QStringLiteral("メモ"));
    model.setText(Field::TB_NUN, QStringLiteral("4")); // another box: a run of its own
    model.setText(Field::TB_NUN, QStringLiteral("45"));
    model.setText(Field::txtMondaiMemo, QStringLiteral("難問"));
    // Five edits make three runs, because the runs end where the target changes from one field to
    // another.
    QCOMPARE(m_history->undoCount(), 3);
    QVERIFY(m_history->undo());
    QCOMPARE(model.text(Field::txtMondaiMemo), QStringLiteral("問題の説明"));
    QVERIFY(m_history->undo());
    // The value from before the run, not the "4" in the middle of it. The memo, an older step, is
    // still as typed.
    QCOMPARE(model.text(Field::TB_NUN), QStringLiteral("3"));
    QCOMPARE(model.text(Field::txtMemo01), QStringLiteral("メモ"));
    QVERIFY(m_history->undo());
    QCOMPARE(restored(model), before);
}

void TestHistory::newChangeDropsRedo()
{
    BoardModel &model = *m_model;
    CellEntry(model, 2);
    CellEntry(model, 3);
    QVERIFY(m_history->undo());
    QVERIFY(m_history->undo());
    QCOMPARE(m_history->redoCount(), 2);
    // Changes a cell that neither undone step touched. Both redo steps must go all the same.
    model.setCellText(5, QStringLiteral("8"));
    QCOMPARE(m_history->redoCount(), 0);
    QVERIFY(!m_history->redo());
    // The refused redo must not write anything, so the first undone entry stays away.
    QCOMPARE(model.cellText(2), QString());
    QCOMPARE(model.cellText(5), QStringLiteral("8"));
    QCOMPARE(m_history->undoCount(), 1);
}

void TestHistory::nothingToUndoOrRedo()
{
    // With an empty history both calls return false, and they must leave the board as it was.
    const Restored before = restored(*m_model);
    QVERIFY(!m_history->undo());
    QVERIFY(!m_history->redo());
    QCOMPARE(restored(*m_model), before);
}

void TestHistory::keepsTheLastThousandSteps()
{
    BoardModel &model = *m_model;
    // Each entry changes its cell: the digits 1..9 in turn on cell 3 (open).
    Restored afterFifth;
    // Runs five entries past the limit. The option 1 + n % 9 gives 2, 3 and so on to 9, then 1
    // again, so neighbouring entries always differ and none is lost as a change without effect.
    for (int n = 1; n <= History::Depth + 5; ++n) {
        model.setSelectedOption(1 + n % 9);
        CellEntry(model, 2);
        // The five oldest steps fall out of the history, so the furthest undo reaches the state
        // after entry 5, where the cell holds 1 + 5 = 6.
        if (n == 5)
            afterFifth = restored(model);
    }
    QCOMPARE(m_history->undoCount(), History::Depth);
    for (int n = 0; n < History::Depth; ++n)
        QVERIFY(m_history->undo());
    QVERIFY(!m_history->undo());
    QCOMPARE(restored(model), afterFifth);
    // The redo side has to hold a full history as well, so that every undone step can come back.
    QCOMPARE(m_history->redoCount(), History::Depth);
    for (int n = 0; n < History::Depth; ++n)
        QVERIFY(m_history->redo());
    // With a depth of 1,000 the last entry is n = 1005. 1005 % 9 is 6, so the cell ends with "7".
    QCOMPARE(model.cellText(2), QString::number(1 + (History::Depth + 5) % 9));
}

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
