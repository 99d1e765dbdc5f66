// The digit judgement: validation, the list of the judged digit, the final
// picture, the reports and completion, and that the window sees one change.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "hints/judgement.h"
#include "recordingmessages.h"
#include "unitcells.h"

#include <QSignalSpy>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// Fills the unused slots of the expected hit list in listed().
const QString B = BlankMark;
const QString Congrats = QStringLiteral("おめでとう");
// The expected Text9 when the judged digit stands in exactly nine cells. Any other number of cells
// gives counted().
const QString DigitDone = QStringLiteral("やった！！この数字は、完了です。");
// The expected Text10 once all nine completion boxes are ticked. With fewer ticked it is
// completed().
const QString AllDone = QStringLiteral("やった！！完了です。");

// The solved grid, one character per cell, so that replaced() can index it.
const QString Solved = QString(SolvedGrid).remove(QLatin1Char(' '));

// Colors distinct from every default and from one another.
constexpr Color Area = 0x00FFFF00;
constexpr Color Hit = 0x00FF00FF;
constexpr Color Blank = 0x0000FFFF;
// load() paints this on the whole board first, so a cell the judgement failed to color would show
// up as a mismatch.
constexpr Color Untouched = 0x00123456;

QString counted(int n)
{
    return QStringLiteral("この数字は、現在%1個決定されています。").arg(n);
}

QString completed(int m)
{
    return QStringLiteral("完了した数字は、現在%1個です。").arg(m);
}

// The text goes in exactly as it stands, spaces included, so the expected message also shows how a
// blank-looking cell is quoted.
QString badCell(const QString &text)
{
    return QStringLiteral("数字以外がはいりました。修正してください。<") + text +
           QStringLiteral(">");
}

// An empty board with the digit in the given cells.
QString withCells(char digit, const QList<int> &cells)
{
    // A dot stands for an open cell. The cell numbers count from 1, the string positions from 0.
    QString board(81, QLatin1Char('.'));
    for (const int cellNo : cells)
        board[cellNo - 1] = QLatin1Char(digit);
    return board;
}

// Takes the board by value, so Solved itself stays unchanged when a test alters one cell of it.
QString replaced(QString board, int cellNo, char ch)
{
    board[cellNo - 1] = QLatin1Char(ch);
    return board;
}

// Both ends are included; the result is empty when last is below first.
QList<int> range(int first, int last)
{
    QList<int> cells;
    for (int i = first; i <= last; ++i)
        cells.append(i);
    return cells;
}

// HitList as the judgement leaves it for these cells.
QStringList listed(const QList<int> &cells)
{
    QStringList list;
    for (const int cellNo : cells)
        list.append(QString::number(cellNo));
    // The star follows the last cell. With no cells at all it is the first entry, with 14 blanks
    // behind it.
    list.append(QStringLiteral("*"));
    // Pads short lists to 15 entries but cuts nothing: sixteen cells and the star make 17.
    while (list.size() < 15)
        list.append(B);
    return list;
}

// The board with every cell painted a color no command uses.
void load(BoardModel &model, const QString &board, const CellTexts &texts = {})
{
    // Painting comes first and the texts last, so that a text can replace what the board string
    // put into its cell.
    paintAll(model, Untouched);
    loadGrid(model, board);
    setCells(model, texts);
}

void useTestColors(BoardModel &model)
{
    model.setColorSlot(ColorSlot::Area, Area);
    model.setColorSlot(ColorSlot::Hit, Hit);
    model.setColorSlot(ColorSlot::Blank, Blank);
}

// Reads the boxes back in ascending order, which is why the expected lists in the tables ascend
// too.
QList<int> checkedDigits(const BoardModel &model)
{
    QList<int> digits;
    for (int d = 1; d <= 9; ++d) {
        if (model.completion(d))
            digits.append(d);
    }
    return digits;
}

// Takes an index from 0 but prints the cell number from 1. The color is written as six hex digits,
// so that a failed comparison can be read directly.
QString cellLine(const BoardModel &model, int i)
{
    const Cell &cell = model.cell(i);
    return QStringLiteral("cell %1 <%2> %3 %4")
        .arg(i + 1)
        .arg(cell.text)
        .arg(cell.color, 6, 16, QLatin1Char('0'))
        .arg(QLatin1String(cell.readOnly ? "locked" : "open"));
}

QLatin1String yesNo(bool on)
{
    return QLatin1String(on ? "yes" : "no");
}

// Everything besides the cells, one line per item.
QStringList toolLines(const BoardModel &model)
{
    // congratulationShowsFinalBoard() builds a "field" line and a "check" line by hand to search
    // for them, so a change of wording here has to be made there too.
    QStringList lines;
    for (int f = 0; f < FieldCount; ++f)
        lines << QStringLiteral("field %1 <%2>").arg(f).arg(model.text(Field(f)));
    for (int b = 0; b < UnitCount; ++b)
        lines << QStringLiteral("sum %1 <%2> %3")
                     .arg(b)
                     .arg(model.sumBox(b).text)
                     .arg(model.sumBox(b).color, 6, 16, QLatin1Char('0'));
    lines << QStringLiteral("hitlist <%1>").arg(model.hitList().join(QLatin1Char('|')));
    for (int d = 1; d <= 9; ++d)
        lines << QStringLiteral("check %1 %2").arg(d).arg(yesNo(model.completion(d)));
    lines << QStringLiteral("option %1").arg(model.selectedOption());
    lines << QStringLiteral("diagonal %1").arg(yesNo(model.diagonalMode()));
    lines << QStringLiteral("buttons %1").arg(yesNo(model.judgementButtonsVisible()));
    return lines;
}

// The whole state of the model, 81 cell lines first.
QStringList dump(const BoardModel &model)
{
    // The cell with index i is always line i, and the tool lines start at 81. Mirror and the
    // mid(0, 81) calls depend on this order.
    QStringList lines;
    for (int i = 0; i < 81; ++i)
        lines << cellLine(model, i);
    return lines + toolLines(model);
}

// Stands for the window: a copy of the model that follows it only through
// changed(), so it shows exactly what an announcement has made visible.
class Mirror
{
public:
    // Starts as a full copy. From then on a line changes only when an announcement names it.
    explicit Mirror(BoardModel &model) : m_state(dump(model))
    {
        m_connection = QObject::connect(&model, &BoardModel::changed,
                                        [this, &model](const BoardChanges &changes) {
                                            for (int i = 0; i < 81; ++i) {
                                                // A cell that was changed without its bit set keeps
                                                // its old line, so the comparison with dump()
                                                // reveals the missing announcement.
                                                if (changes.cells.test(i))
                                                    m_state[i] = cellLine(model, i);
                                            }
                                            // One flag covers everything besides the cells, so all
                                            // lines after the first 81 are replaced together.
                                            if (changes.tools) {
                                                m_state = m_state.mid(0, 81) + toolLines(model);
                                            }
                                        });
    }
    // The lambda holds this object's address. Without the disconnect, a model that outlives the
    // mirror would call into a destroyed object.
    ~Mirror() { QObject::disconnect(m_connection); }
    const QStringList &state() const { return m_state; }

private:
    QStringList m_state;
    QMetaObject::Connection m_connection;
};

} // namespace

// Each test builds its own model and sets the diagonal box and the colors before judging where the
// result depends on them. RecordingMessages collects the message texts so that they can be
// compared.
class TestJudgement : public QObject
{
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void colors_data();
    void colors();
    void refusal_data();
    void refusal();
    void announcedOnce_data();
    void announcedOnce();
    void congratulationShowsFinalBoard();
    void entryAfterJudging_data();
    void entryAfterJudging();
    void sumsRecomputed();
};

void TestJudgement::judge_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<CellTexts>("texts");
    // Boxes ticked by hand before the judgement. checkedAfter shows which are ticked when it is
    // done.
    QTest::addColumn<QList<int>>("checkedBefore");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QStringList>("hitList");
    QTest::addColumn<QString>("text9");
    QTest::addColumn<QList<int>>("checkedAfter");
    QTest::addColumn<QString>("text10");
    QTest::addColumn<QStringList>("messages");

    const QList<int> all = range(1, 9);
    // Cells 1 and 2 share a row, so this is no valid solution, but it does have nine cells.
    const QList<int> nine5 = {1, 2, 13, 24, 35, 46, 57, 68, 79};
    // The nine cells that hold 9 in the solved grid.
    const QList<int> solved9 = {7, 14, 20, 30, 44, 49, 55, 69, 81};
    // Cells 1 to 15 fill the usual length of the list. Cell 81 is the sixteenth and also the last
    // cell of the board.
    const QList<int> sixteen = range(1, 15) << 81;

    QTest::newRow("digit nowhere")
        << withCells('.', {}) << CellTexts{} << QList<int>{} << 4 << listed({}) << counted(0)
        << QList<int>{} << completed(0) << QStringList{};
    // Completion goes by the number of cells alone; the clash in row 1 does not prevent it.
    QTest::newRow("nine with two in one row")
        << withCells('5', nine5) << CellTexts{} << QList<int>{} << 5 << listed(nine5) << DigitDone
        << QList<int>{5} << completed(1) << QStringList{};
    // The extra 5 in cell 2 makes ten. Text9 goes back to the plain count, but the box ticked
    // earlier is not cleared.
    QTest::newRow("ten after nine stays checked")
        << replaced(Solved, 2, '5') << CellTexts{} << QList<int>{5} << 5
        << listed({1, 2, 15, 25, 29, 41, 53, 58, 72, 75}) << counted(10) << QList<int>{5}
        << completed(1) << QStringList{};
    // Cell 4 holds a 6 in the solved grid, so opening it leaves eight. The tick stays and still
    // counts in Text10.
    QTest::newRow("eight keep a ticked box")
        << replaced(Solved, 4, '.') << CellTexts{} << QList<int>{6} << 6
        << listed({10, 26, 32, 39, 54, 56, 70, 78}) << counted(8) << QList<int>{6} << completed(1)
        << QStringList{};
    // The board has no 2 and no 7. Text10 counts ticked boxes, not finished digits on the board.
    QTest::newRow("hand-ticked boxes count")
        << withCells('3', {2, 16, 22, 36}) << CellTexts{} << QList<int>{2, 7} << 3
        << listed({2, 16, 22, 36}) << counted(4) << QList<int>{2, 7} << completed(2)
        << QStringList{};
    // Eight boxes are ticked beforehand. Judging the complete 9 ticks the last one and brings the
    // message.
    QTest::newRow("ninth box congratulates")
        << Solved << CellTexts{} << range(1, 8) << 9 << listed(solved9) << DigitDone << all
        << AllDone << QStringList{Congrats};
    // The judged digit stands in just three cells, yet the message appears, because it depends on
    // all nine boxes being ticked and not on a new tick.
    QTest::newRow("all checked congratulates again")
        << withCells('1', {8, 13, 19}) << CellTexts{} << all << 1 << listed({8, 13, 19})
        << counted(3) << all << AllDone << QStringList{Congrats};
    // " 5", "5.7", "5 " and "+5e0" all floor to 5. 6.2 gives 6, 4.99 gives 4, and -5 is a
    // different value.
    QTest::newRow("texts read by floor")
        << withCells('.', {}) << CellTexts{{3, " 5"},    {20, "5.7"},  {30, "5 "}, {40, "6.2"},
                                           {50, "4.99"}, {60, "+5e0"}, {70, "-5"}}
        << QList<int>{} << 5 << listed({3, 20, 30, 60}) << counted(4) << QList<int>{}
        << completed(0) << QStringList{};
    // 65541 is 65536 + 5 and -65531 is -65536 + 5. Wrapped to 16 bits both would become 5 and be
    // counted by mistake.
    QTest::newRow("values beyond 16 bits hold no digit")
        << withCells('.', {}) << CellTexts{{10, "65541"}, {11, "-65531"}, {12, "1e400"}}
        << QList<int>{} << 5 << listed({}) << counted(0) << QList<int>{} << completed(0)
        << QStringList{};
    // "Text1" is accepted without a message even though it is no number; it simply adds nothing to
    // the count.
    QTest::newRow("design name passes and holds no digit")
        << withCells('5', {11}) << CellTexts{{10, "Text1"}} << QList<int>{} << 5 << listed({11})
        << counted(1) << QList<int>{} << completed(0) << QStringList{};
    QTest::newRow("sixteen cells all listed")
        << withCells('7', sixteen) << CellTexts{} << QList<int>{} << 7 << listed(sixteen)
        << counted(16) << QList<int>{} << completed(0) << QStringList{};
}

void TestJudgement::judge()
{
    QFETCH(QString, board);
    QFETCH(CellTexts, texts);
    QFETCH(QList<int>, checkedBefore);
    QFETCH(int, digit);
    QFETCH(QStringList, hitList);
    QFETCH(QString, text9);
    QFETCH(QList<int>, checkedAfter);
    QFETCH(QString, text10);
    QFETCH(QStringList, messages);

    BoardModel model;
    // The judgement takes the diagonal setting from this box in the options window, so it is set
    // explicitly for each case.
    setDiagonalBox(model, false);
    load(model, board, texts);
    for (const int d : checkedBefore)
        model.setCompletion(d, true);
    // A stale list longer than any below: every slot of it must be replaced.
    model.setHitList(QStringList(20, QStringLiteral("77")));
    // Selects a digit other than the judged one, such as 6 for 5 and 1 for 9, so that the last
    // check proves the judgement changed the selection.
    model.setSelectedOption(digit % 9 + 1);
    RecordingMessages sink;

    JudgeDigit(model, digit, sink);

    QCOMPARE(sink.shown, messages);
    QCOMPARE(model.hitList(), hitList);
    QCOMPARE(model.text(Field::Text9), text9);
    QCOMPARE(checkedDigits(model), checkedAfter);
    QCOMPARE(model.text(Field::Text10), text10);
    QCOMPARE(model.selectedOption(), digit);
}

void TestJudgement::colors_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<CellTexts>("texts");
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("diagonal");
    // c, r and b with a number name a column, row or box, and main is the main diagonal.
    // areaCells() turns the names into a set of cells.
    QTest::addColumn<QString>("areas");     // ColorArea unless listed below
    QTest::addColumn<QList<int>>("hits");   // ColorHit
    QTest::addColumn<QList<int>>("blanks"); // ColorBlank; every other cell white

    // Cell 2 is a zero inside the areas and keeps the area color. 0.5 floors to 0 and is painted
    // as blank; -0.5 floors to -1 and stays white.
    QTest::newRow("zero cells outside the areas")
        << withCells('5', {1})
        << CellTexts{{2, "0"}, {41, "0"}, {50, "0.5"}, {60, "-0.5"}, {70, "0 "}} << 5 << false
        << "c1 r1 b1" << QList<int>{1} << QList<int>{41, 50, 70};
    // Cell 41 lies on both diagonals, but just the main one is painted as its area. So the zero at
    // 81 is covered, while the zero at 9 gets the blank color.
    QTest::newRow("zero cell on a painted diagonal")
        << withCells('5', {41}) << CellTexts{{81, "0"}, {9, "0"}} << 5 << true << "c5 r5 b5 main"
        << QList<int>{41} << QList<int>{9};
    // The 3s at 41 and 50 share column 5 and are marked as duplicates. The 7s at 2 and 3 clash
    // too, but they lie in the painted row 1 and keep the area color.
    QTest::newRow("duplicates stay outside the areas")
        << withCells('5', {1}) << CellTexts{{41, "3"}, {50, "3"}, {2, "7"}, {3, "7"}} << 5 << false
        << "c1 r1 b1" << QList<int>{1, 41, 50} << QList<int>{};
    // Row 1 belongs to both 5s. The area painted for cell 5 covers the hit at cell 1, so only the
    // later one keeps the hit color.
    QTest::newRow("two of the digit in one row")
        << withCells('5', {1, 5}) << CellTexts{} << 5 << false << "c1 r1 b1 c5 b2" << QList<int>{5}
        << QList<int>{};
    // Every unit holds a 5; the main diagonal painted for cell 41 covers cell 1.
    QTest::newRow("complete board, diagonal over an earlier 5")
        << Solved << CellTexts{} << 5 << true << "all" << QList<int>{15, 25, 29, 41, 53, 58, 72, 75}
        << QList<int>{};
    // With no cell to start from no area is painted, and a null string gives an empty set. The
    // zero at 10 still gets its blank color.
    QTest::newRow("digit nowhere") << withCells('3', {20}) << CellTexts{{10, "0"}} << 4 << true
                                   << QString() << QList<int>{} << QList<int>{10};
}

void TestJudgement::colors()
{
    QFETCH(QString, board);
    QFETCH(CellTexts, texts);
    QFETCH(int, digit);
    QFETCH(bool, diagonal);
    QFETCH(QString, areas);
    QFETCH(QList<int>, hits);
    QFETCH(QList<int>, blanks);

    BoardModel model;
    setDiagonalBox(model, diagonal);
    // Gives the three slots colors that cannot be mistaken for each other, for White or for
    // Untouched.
    useTestColors(model);
    load(model, board, texts);
    RecordingMessages sink;

    JudgeDigit(model, digit, sink);

    const QSet<int> area = areaCells(areas);
    for (int cellNo = 1; cellNo <= 81; ++cellNo) {
        // The order of the tests is the order of precedence: a hit wins over an area, an area over
        // a blank.
        const Color expected = hits.contains(cellNo)     ? Hit
                               : area.contains(cellNo)   ? Area
                               : blanks.contains(cellNo) ? Blank
                                                         : White;
        // Compared by hand so that a failure names the cell; it stops at the first wrong one.
        if (model.cell(cellNo - 1).color != expected)
            QFAIL(qPrintable(QStringLiteral("cell %1: color %2, expected %3")
                                 .arg(cellNo)
                                 .arg(model.cell(cellNo - 1).color, 6, 16, QLatin1Char('0'))
                                 .arg(expected, 6, 16, QLatin1Char('0'))));
    }
}

void TestJudgement::refusal_data()
{
    QTest::addColumn<CellTexts>("texts");
    QTest::addColumn<QStringList>("messages");

    // The texts are given as 70 before 3, but the messages come in cell order. The check goes on
    // after the first bad cell and reports each one.
    QTest::newRow("two letter cells in cell order")
        << CellTexts{{70, "x5"}, {3, "a"}} << QStringList{badCell("a"), badCell("x5")};
    QTest::newRow("spaces that are no blank")
        << CellTexts{{5, " "}, {6, "   "}} << QStringList{badCell(" "), badCell("   ")};
    // Case and a trailing space both matter, so two of these three cells are refused.
    QTest::newRow("only the exact design name passes")
        << CellTexts{{1, "Text1"}, {2, "text1"}, {4, "Text1 "}}
        << QStringList{badCell("text1"), badCell("Text1 ")};
    // "5個" begins with a digit, but the text as a whole must be a number.
    QTest::newRow("full-width letter and a unit")
        << CellTexts{{80, "Ａ"}, {81, "5個"}} << QStringList{badCell("Ａ"), badCell("5個")};
    // The message quotes the beginning and the end; the cell keeps it all.
    QTest::newRow("a very long text is quoted shortened")
        << CellTexts{{7, "始" + QString(9998, 'x') + "終"}}
        << QStringList{badCell("始" + QString(19, 'x') + "…" + QString(18, 'x') + "終")};
}

void TestJudgement::refusal()
{
    QFETCH(CellTexts, texts);
    QFETCH(QStringList, messages);

    BoardModel model;
    // The board is complete except for cell 50, so apart from the bad texts nothing stands in the
    // way of a judgement.
    load(model, replaced(Solved, 50, '.'), texts);
    model.setCompletion(3, true);
    // Differs from the judged 5, so a selection changed too early would show in the dump.
    model.setSelectedOption(2);
    const QStringList before = dump(model);
    QSignalSpy spy(&model, &BoardModel::changed);
    RecordingMessages sink;

    JudgeDigit(model, 5, sink);

    QCOMPARE(sink.shown, messages);
    QCOMPARE(dump(model), before);
    // Texts are checked before anything is written, so a refused judgement does not even announce
    // a change.
    QCOMPARE(spy.count(), 0);
    // Nothing read the options window's box, so its state was not loaded.
    QVERIFY(!model.optionsWindow().loaded);
}

void TestJudgement::announcedOnce_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("diagonal");

    // The rows range from a board with nothing to list to areas all over the board and a list
    // longer than its usual length. None may need a second announcement.
    QTest::newRow("digit nowhere") << withCells('.', {}) << 2 << false;
    QTest::newRow("complete board with diagonals") << Solved << 5 << true;
    QTest::newRow("sixteen cells") << withCells('7', range(1, 16)) << 7 << false;
}

void TestJudgement::announcedOnce()
{
    QFETCH(QString, board);
    QFETCH(int, digit);
    QFETCH(bool, diagonal);

    BoardModel model;
    setDiagonalBox(model, diagonal);
    load(model, board);
    // Created after the board is loaded, so whatever it learns afterwards comes from the
    // judgement.
    Mirror window(model);
    QSignalSpy spy(&model, &BoardModel::changed);
    RecordingMessages sink;

    JudgeDigit(model, digit, sink);

    QCOMPARE(spy.count(), 1);
    // One announcement is not enough by itself: it must also name every cell and tool that
    // changed, or the mirror would lag behind the model.
    QCOMPARE(window.state(), dump(model));
}

void TestJudgement::congratulationShowsFinalBoard()
{
    BoardModel model;
    setDiagonalBox(model, false);
    useTestColors(model);
    load(model, Solved);
    // Leaves just box 9 open, so that judging the complete 9 brings the message.
    for (int d = 1; d <= 8; ++d)
        model.setCompletion(d, true);
    const QString text10Before = model.text(Field::Text10);
    Mirror window(model);
    QSignalSpy spy(&model, &BoardModel::changed);
    RecordingMessages sink;
    QStringList modelAtMessage;
    QStringList windowAtMessage;
    // Keeps its -1 if no message is shown, so a callback that never ran cannot pass for a count.
    int announcementsAtMessage = -1;
    // Runs while JudgeDigit is still inside the message call, which is the moment when a real
    // message box would be open over the window.
    sink.onShow = [&](const QString &) {
        modelAtMessage = dump(model);
        windowAtMessage = window.state();
        announcementsAtMessage = spy.count();
    };

    JudgeDigit(model, 9, sink);

    QCOMPARE(sink.shown, QStringList{Congrats});
    // While the message is open the window shows the whole judged board...
    QCOMPARE(announcementsAtMessage, 1);
    QCOMPARE(windowAtMessage, modelAtMessage);
    QVERIFY(modelAtMessage.contains(QStringLiteral("check 9 yes")));
    // The old Text10 must still be in place while the message is open, since the completion text
    // comes after it.
    QVERIFY(modelAtMessage.contains(
        QStringLiteral("field %1 <%2>").arg(int(Field::Text10)).arg(text10Before)));
    // ...in its final colors; only Text10 follows after the message.
    const QStringList final = dump(model);
    QCOMPARE(final.mid(0, 81), modelAtMessage.mid(0, 81));
    QCOMPARE(model.text(Field::Text10), AllDone);
    // The first announcement comes before the message and the second carries Text10 after it.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(window.state(), final);
}

void TestJudgement::entryAfterJudging_data()
{
    QTest::addColumn<int>("digit");
    QTest::newRow("1") << 1;
    QTest::newRow("4") << 4;
    QTest::newRow("9") << 9;
}

void TestJudgement::entryAfterJudging()
{
    QFETCH(int, digit);

    BoardModel model;
    setDiagonalBox(model, false);
    // The digit goes into cell 81, far from the open cell 1 where the entry is made.
    load(model, withCells(char('0' + digit), {81}));
    RecordingMessages sink;

    JudgeDigit(model, digit, sink);
    // No digit is selected in between: the click has to use the one that JudgeDigit selected.
    CellEntry(model, 0);

    QCOMPARE(SelectedEntry(model), QString::number(digit));
    QCOMPARE(model.cellText(0), QString::number(digit));
}

void TestJudgement::sumsRecomputed()
{
    BoardModel model;
    setDiagonalBox(model, false);
    // Cell 1 holds a 5, so opening it lowers each unit it belongs to from 45 to 40.
    load(model, replaced(Solved, 1, '.'));
    RecordingMessages sink;

    JudgeDigit(model, 5, sink);

    // 81 cells less the open one.
    QCOMPARE(model.text(Field::Setting), QStringLiteral("80"));
    QCOMPARE(model.sumBox(rowUnitIndex(1)).text, QStringLiteral("40"));
    QCOMPARE(model.sumBox(columnUnitIndex(1)).text, QStringLiteral("40"));
    QCOMPARE(model.sumBox(boxUnitIndex(1)).text, QStringLiteral("40"));
    // Cell 1 is not in row 2, so this sum must still be complete.
    QCOMPARE(model.sumBox(rowUnitIndex(2)).text, QStringLiteral("45"));
}

QTEST_GUILESS_MAIN(TestJudgement)
#include "test_judgement.moc"
