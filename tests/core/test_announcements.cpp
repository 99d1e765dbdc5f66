// The sentences a screen reader is told after a command: what an undo or redo
// brought back, a cell as it is heard, the sums, the last-digit fill and why
// a collection command did nothing.
#include "board/announcements.h"
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/candidates.h"
#include "board/cellspeech.h"
#include "board/grid.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "hints/affectedareas.h"
#include "hints/duplicates.h"
#include "hints/judgement.h"
#include "recordingmessages.h"

#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// 8 in 1行2列, 4行3列, 8行5列 and 9行8列: judged, box 7 keeps one place for
// 8 (7行1列), and boxes 2, 3, 5 and 6 four each.
const QString EightsBoard = QStringLiteral(".8....... ......... ......... "
                                           "..8...... ......... ......... "
                                           "......... ....8.... .......8.");
// 8 in 1行2列 and 2行5列, box 3's last row full: no place for 8 in box 3
// nor in row 3.
const QString NoPlaceBoard = QStringLiteral(".8....... ....8.... ......123 "
                                            "......... ......... ......... "
                                            "......... ......... .........");
// Two 5s in row 1.
const QString TwoFivesBoard = QStringLiteral("5.......5 ......... ......... "
                                             "......... ......... ......... "
                                             "......... ......... .........");

// The steps a row can run on a board; rows store them as int so that a plain QList<int> column can
// hold a sequence.
enum class Analysis { Judgement, Duplicates, Areas, Colors };

// Runs one step on the model; digit counts for Judgement alone. A failing QVERIFY in here marks
// the test failed but returns only from this helper, so the caller carries on. The messages are
// dropped, so a test that needs them calls JudgeDigit itself.
void analyse(BoardModel &model, Analysis analysis, int digit)
{
    RecordingMessages messages;
    switch (analysis) {
    case Analysis::Judgement:
        QVERIFY(JudgeDigit(model, digit, messages));
        break;
    case Analysis::Duplicates:
        FindDuplicates(model);
        break;
    case Analysis::Areas:
        AffectedAreas(model);
        break;
    case Analysis::Colors:
        ClearColors(model);
        break;
    }
}

} // namespace

// Each test builds its own BoardModel and compares whole sentences, so the tests can run in any
// order and a change of wording or punctuation fails them.
class TestAnnouncements : public QObject
{
    Q_OBJECT
private slots:
    void readSaysTheProblemOnce_data();
    void readSaysTheProblemOnce();
    void cellsAreHeardContentFirst_data();
    void cellsAreHeardContentFirst();
    void cellColorsAreSaidInWords_data();
    void cellColorsAreSaidInWords();
    void candidatesJoinTheColorsMeaning();
    void unitsAreReadAtOnce_data();
    void unitsAreReadAtOnce();
    void judgementSaysThePlacesThenTheCounts_data();
    void judgementSaysThePlacesThenTheCounts();
    void judgementCountsWhenEveryDigitIsDone();
    void duplicatesNameTheCells();
    void areasNameTheUnits();
    void restoreSaysWhatCameBack_data();
    void restoreSaysWhatCameBack();
    void sumsCountTheFullUnits();
    void lastDigitNamesTheCellsFilled();
    void collectionCommandsSayWhyNothingHappened();
};

// The index counts from 0, while the row and column heard count from 1: index 10 is 10 / 9 + 1 = 2
// and 10 % 9 + 1 = 2, heard as 2行2列.
void TestAnnouncements::cellsAreHeardContentFirst_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("heard");
    // The space after the digit is stored in the cell but must not be heard.
    QTest::newRow("a digit with its trailing space") << 0 << "5 " << false << "5、1行1列";
    QTest::newRow("a given") << 0 << "4" << true << "4、ヒント、1行1列";
    // BlankMark and a text of no characters are both heard as 空.
    QTest::newRow("BlankMark") << 10 << BlankMark << false << "空、2行2列";
    QTest::newRow("empty") << 80 << QString() << false << "空、9行9列";
    QTest::newRow("a text that is no digit") << 8 << "ab" << false << "ab、1行9列";
}

void TestAnnouncements::cellsAreHeardContentFirst()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, given);
    QFETCH(QString, heard);
    BoardModel model;
    model.setCellText(index, text);
    model.setCellReadOnly(index, given);
    // The name and the sentence of a cell are two functions that must agree in these cases.
    QCOMPARE(cellName(model, index), heard);
    QCOMPARE(cellSentence(model, index), heard);
}

// The rows run their analyses in the order listed, then ask for one cell's description. Cells are
// numbered from 1 here, row by row: CellNo(7, 1) is 6 * 9 + 1 = 55.
void TestAnnouncements::cellColorsAreSaidInWords_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QList<int>>("analyses"); // Analysis, in order
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("cellNo");
    QTest::addColumn<QString>("description");
    const auto J = int(Analysis::Judgement), D = int(Analysis::Duplicates),
               A = int(Analysis::Areas), C = int(Analysis::Colors);
    QTest::newRow("before any analysis") << EightsBoard << QList<int>{} << 8 << 1 << "";
    QTest::newRow("judged: the one place of box 7")
        << EightsBoard << QList<int>{J} << 8 << CellNo(7, 1) << "入る";
    QTest::newRow("judged: a place of box 2")
        << EightsBoard << QList<int>{J} << 8 << CellNo(2, 4) << "入る";
    QTest::newRow("judged: in a row of an 8")
        << EightsBoard << QList<int>{J} << 8 << CellNo(1, 1) << "領域";
    // Row 1 is an area, yet the judged 8 standing in it has no description.
    QTest::newRow("judged: the 8 itself")
        << EightsBoard << QList<int>{J} << 8 << CellNo(1, 2) << "";
    // r3c7 holds a 1 and shares no row, column or box with either 8. It is neither an area nor a
    // place for 8, so nothing is said.
    QTest::newRow("judged: a filled cell outside the areas")
        << NoPlaceBoard << QList<int>{J} << 8 << CellNo(3, 7) << "";
    // Marking the areas again must not take away the places the judgement found.
    QTest::newRow("judged, then 縦横領域 again")
        << EightsBoard << QList<int>{J, A} << 8 << CellNo(7, 1) << "入る";
    QTest::newRow("judged, then 色") << EightsBoard << QList<int>{J, C} << 8 << CellNo(7, 1) << "";
    // A judgement marks duplicates of other digits too. There is no 8 on this board, so no area
    // covers the two 5s.
    QTest::newRow("a duplicate outside the judged areas")
        << TwoFivesBoard << QList<int>{J} << 8 << 1 << "重複";
    // The two 5s share row 1. The first ends up described as area because of the 5 in column 9,
    // while that later one, in the next row, has no description.
    QTest::newRow("a duplicate of the judged digit, under the later one's area")
        << TwoFivesBoard << QList<int>{J} << 5 << 1 << "領域";
    QTest::newRow("the later duplicate of the judged digit")
        << TwoFivesBoard << QList<int>{J} << 5 << 9 << "";
    // Without a judgement there are no areas to cover the marks, so the 5 in column 9 is heard as
    // a duplicate.
    QTest::newRow("同じ数字") << TwoFivesBoard << QList<int>{D} << 5 << 9 << "重複";
    QTest::newRow("同じ数字: white says nothing") << TwoFivesBoard << QList<int>{D} << 5 << 2 << "";
    // After the duplicate search the earlier place is no longer described.
    QTest::newRow("judged, then 同じ数字: white says nothing")
        << EightsBoard << QList<int>{J, D} << 8 << CellNo(7, 1) << "";
}

void TestAnnouncements::cellColorsAreSaidInWords()
{
    QFETCH(QString, board);
    QFETCH(QList<int>, analyses);
    QFETCH(int, digit);
    QFETCH(int, cellNo);
    QFETCH(QString, description);
    BoardModel model;
    loadGrid(model, board);
    // The order matters, as a later step can replace what an earlier one left on the board.
    for (int analysis : analyses)
        analyse(model, Analysis(analysis), digit);
    // CellIndex turns the number counted from 1 into the model's index counted from 0.
    QCOMPARE(cellDescription(model, CellIndex(cellNo)), description);
}

// The same cell is described in four states: candidates alone, hidden, and shown again together
// with a judgement, after an undescribed start. The colour's meaning comes first, then the
// candidates in rising order.
void TestAnnouncements::candidatesJoinTheColorsMeaning()
{
    BoardModel model;
    loadGrid(model, EightsBoard);
    const int place = CellIndex(CellNo(7, 1));
    model.setCandidates(place, candidateBit(1) | candidateBit(8));
    QCOMPARE(cellDescription(model, place), QStringLiteral("候補 1 8"));
    // Hiding leaves the marks in the model; they are heard again below without being set anew.
    model.setCandidatesShown(false);
    QCOMPARE(cellDescription(model, place), QString()); // hidden, as on the screen
    model.setCandidatesShown(true);
    analyse(model, Analysis::Judgement, 8);
    QCOMPARE(cellDescription(model, place), QStringLiteral("入る、候補 1 8"));
}

// A unit is read as nine cells, a box row by row. The 8 in r9c8 is in the last row and middle
// column of box 9, so it comes eighth.
void TestAnnouncements::unitsAreReadAtOnce_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("reading");
    QTest::newRow("row 1") << rowUnitIndex(1) << "1行：空、8、空、空、空、空、空、空、空";
    QTest::newRow("column 3") << columnUnitIndex(3) << "3列：空、空、空、8、空、空、空、空、空";
    QTest::newRow("box 9") << boxUnitIndex(9) << "ブロック9：空、空、空、空、空、空、空、8、空";
}

void TestAnnouncements::unitsAreReadAtOnce()
{
    QFETCH(int, unit);
    QFETCH(QString, reading);
    BoardModel model;
    loadGrid(model, EightsBoard);
    QCOMPARE(unitReading(model, unit), reading);
}

// On EightsBoard, rows 2, 3, 5, 6, 7 and columns 1, 4, 6, 7, 9 are free of 8s, which leaves 25
// cells. Boxes 1, 4, 8 and 9 take two each, so 17 places remain, and in box 7 only r7c1.
void TestAnnouncements::judgementSaysThePlacesThenTheCounts_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("one place left in box 7")
        << EightsBoard << 8
        << "8：ブロック7は7行1列だけ。入る所17マス。8は4個。完了0個。入力済み4/81。";
    // Rows 3 to 9 without columns 2 and 5 give 49 cells. Boxes 1 and 2 take four of them in row 3,
    // and the digits 1, 2, 3 take three more: 42.
    QTest::newRow("no place in box 3 nor row 3") << NoPlaceBoard << 8
                                                 << "8：ブロック3は入る所なし、3行は入る所なし。入"
                                                    "る所42マス。8は2個。完了0個。入力済み5/81。";
    // With no 3 on the board nothing is ruled out but the two filled cells: 81 - 2 = 79.
    QTest::newRow("a digit placed nowhere")
        << TwoFivesBoard << 3 << "3：入る所79マス。3は0個。完了0個。入力済み2/81。";
}

void TestAnnouncements::judgementSaysThePlacesThenTheCounts()
{
    QFETCH(QString, board);
    QFETCH(int, digit);
    QFETCH(QString, sentence);
    BoardModel model;
    loadGrid(model, board);
    // The judgement has to run first, as the sentence describes the board it leaves.
    analyse(model, Analysis::Judgement, digit);
    QCOMPARE(judgementSentence(model, digit), sentence);
}

void TestAnnouncements::judgementCountsWhenEveryDigitIsDone()
{
    // Ten 5s, every completion box ticked: the count is said with the
    // congratulation, not left on the screen alone.
    BoardModel model;
    // Row 1 has 5s in the odd columns and row 2 in the even ones, so every column is taken. Five,
    // four and one more make ten.
    loadGrid(model, QStringLiteral("5.5.5.5.5 .5.5.5.5. 5........ ......... ......... "
                                   "......... ......... ......... ........."));
    // Ticked by hand, since the board holds no digit but 5.
    for (int d = 1; d <= 9; ++d)
        model.setCompletion(d, true);
    RecordingMessages messages;
    QVERIFY(JudgeDigit(model, 5, messages));
    // The congratulation must be shown exactly once.
    QCOMPARE(messages.shown, QStringList{QStringLiteral("おめでとう")});
    // A digit placed nine times or more has no place to look for.
    QCOMPARE(judgementSentence(model, 5),
             QStringLiteral("5：入る所0マス。5は10個。おめでとう、9個の数字がすべて完了。"
                            "入力済み10/81。"));
}

// Runs the search on a board without duplicates and then on one with two, using the same model, so
// the second sentence must not keep anything of the first.
void TestAnnouncements::duplicatesNameTheCells()
{
    BoardModel model;
    loadGrid(model, EightsBoard);
    FindDuplicates(model);
    QCOMPARE(duplicatesSentence(model), QStringLiteral("同じ数字はありません。"));
    loadGrid(model, TwoFivesBoard);
    FindDuplicates(model);
    QCOMPARE(duplicatesSentence(model), QStringLiteral("同じ数字：1行1列、1行9列。2マス。"));
}

// The units are those of the four 8s, rows first, then columns, then boxes. They cover 81 - 17 =
// 64 cells, and the 8s themselves are not counted, which leaves 60.
void TestAnnouncements::areasNameTheUnits()
{
    BoardModel model;
    QCOMPARE(areasSentence(model), QStringLiteral("領域はありません。"));
    loadGrid(model, EightsBoard);
    analyse(model, Analysis::Judgement, 8);
    QCOMPARE(areasSentence(model),
             QStringLiteral("領域：1行、4行、8行、9行、2列、3列、5列、8列、"
                            "ブロック1、ブロック4、ブロック8、ブロック9。60マス。"));
}

// The redo column picks the wording, and done tells whether there was a step to take. A few cells
// are named one by one, while thirty are only counted.
void TestAnnouncements::restoreSaysWhatCameBack_data()
{
    QTest::addColumn<int>("cells"); // how many cells change, from cell 1 on
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("problem"); // lblMondaiNum after
    QTest::addColumn<QString>("sentence");
    QTest::newRow("nothing to undo")
        << 0 << false << false << QString() << "元に戻せる操作はありません。";
    QTest::newRow("nothing to redo")
        << 0 << true << false << QString() << "やり直せる操作はありません。";
    QTest::newRow("one cell") << 1 << false << true << QString() << "元に戻しました。7、1行1列。";
    QTest::newRow("three cells, named")
        << 3 << true << true << QString() << "やり直しました。7、1行1列、7、1行2列、7、1行3列。";
    // The problem number is said as well, because its label differs from the one in the earlier
    // picture.
    QTest::newRow("a whole problem, counted") << 30 << false << true << "12"
                                              << "元に戻しました。問題12。30マス。";
}

void TestAnnouncements::restoreSaysWhatCameBack()
{
    QFETCH(int, cells);
    QFETCH(bool, redo);
    QFETCH(bool, done);
    QFETCH(QString, problem);
    QFETCH(QString, sentence);
    BoardModel model;
    // The picture has to be taken before the changes, as the sentence is made from the difference
    // between it and the model. No History is involved; the edits below stand in for an undo or
    // redo.
    const BoardPicture before = BoardPicture::of(model);
    for (int i = 0; i < cells; ++i)
        model.setCellText(i, QStringLiteral("7"));
    if (!problem.isEmpty())
        model.setText(Field::lblMondaiNum, problem);
    QCOMPARE(restoreSentence(before, model, redo, done), sentence);
}

// The numbers said are counts of units, not unit numbers: one row and one column reach 45. The
// cells are empty, so the count can only come from the texts of the sum boxes.
void TestAnnouncements::sumsCountTheFullUnits()
{
    BoardModel model;
    model.setSumBox(rowUnitIndex(1), QStringLiteral("45"), White);
    model.setSumBox(rowUnitIndex(2), QStringLiteral("44"), White);
    // Spaces around the 45 must not keep it from counting.
    model.setSumBox(columnUnitIndex(9), QStringLiteral(" 45 "), White);
    QCOMPARE(sumsSentence(model), QStringLiteral("和が45の行1、列1、ブロック0。"));
}

// No fill is run; the cells are set by hand to show that the sentence follows from comparing the
// picture with the model. Index 4 is r1c5 and index 40 is r5c5.
void TestAnnouncements::lastDigitNamesTheCellsFilled()
{
    BoardModel model;
    const BoardPicture before = BoardPicture::of(model);
    QCOMPARE(lastDigitSentence(before, model), QStringLiteral("最終数字で入るマスはありません。"));
    model.setCellText(4, QStringLiteral("9"));
    model.setCellText(40, QStringLiteral("1"));
    QCOMPARE(lastDigitSentence(before, model),
             QStringLiteral("最終数字：1行5列に9、5行5列に1。2マス。"));
}

void TestAnnouncements::collectionCommandsSayWhyNothingHappened()
{
    BoardModel model;
    // This is a copy, so edits to it reach the model only through setCollectionWindow.
    CollectionWindowState state = model.collectionWindow();
    state.loaded = true;
    state.Text1 = QStringLiteral("1");
    model.setCollectionWindow(state);
    const BoardPicture before = BoardPicture::of(model);
    // Text1 holds a usable number here, so the missing file is the one thing left to report.
    QCOMPARE(readSentence(before, model), QStringLiteral("問題集ファイルが選ばれていません。"));
    QCOMPARE(writeSentence(before, model), QStringLiteral("問題集ファイルが選ばれていません。"));
    QCOMPARE(fileChosenSentence(model), QStringLiteral("問題集ファイルは選ばれていません。"));
    state.chosenFile = QStringLiteral("/tmp/a/problems.dat");
    state.Text1 = QStringLiteral("x");
    state.Text3 = QStringLiteral("8");
    model.setCollectionWindow(state);
    // With a file chosen, the problem number is what stops the read.
    QCOMPARE(readSentence(before, model), QStringLiteral("問題番号xは使えません。"));
    // Only the file's name is said, not its folder.
    QCOMPARE(fileChosenSentence(model),
             QStringLiteral("問題集ファイルproblems.dat。追加問題番号8。"));
    // A write moves the next number on.
    const BoardPicture beforeWrite = BoardPicture::of(model);
    state.Text3 = QStringLiteral("9");
    model.setCollectionWindow(state);
    // The picture holds 8 and the model 9, so 8 is told as the number written and 9 as the next.
    // The unusable Text1 plays no part in a write.
    QCOMPARE(writeSentence(beforeWrite, model),
             QStringLiteral("問題8として書き込みました。追加問題番号9。"));
}

// A memo is added at the end with its own full stop; an empty one must not leave a stray full stop
// behind.
void TestAnnouncements::readSaysTheProblemOnce_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("said");
    QTest::newRow("with a description") << "朝の問題"
                                        << "問題2を読み込みました。難易度3、ヒント1個。朝の問題。";
    QTest::newRow("without one") << ""
                                 << "問題2を読み込みました。難易度3、ヒント1個。";
}

void TestAnnouncements::readSaysTheProblemOnce()
{
    QFETCH(QString, memo);
    QFETCH(QString, said);
    BoardModel model;
    CollectionWindowState state = model.collectionWindow();
    state.loaded = true;
    state.Text1 = QStringLiteral("2");
    state.chosenFile = QStringLiteral("/tmp/a/problems.dat");
    model.setCollectionWindow(state);
    // Taken after the window state is set and before the edits that imitate a read, so the
    // difference is just the loaded problem. No file is opened.
    const BoardPicture before = BoardPicture::of(model);
    model.setCellText(0, QStringLiteral("5 "));
    // The read-only cell is the one given that the sentence counts as ヒント1個.
    model.setCellReadOnly(0, true);
    model.setText(Field::lblMondaiNum, QStringLiteral("2"));
    model.setText(Field::TB_NUN, QStringLiteral("3"));
    model.setText(Field::txtMondaiMemo, memo);
    QCOMPARE(readSentence(before, model), said);
}

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAnnouncements)
#include "test_announcements.moc"
