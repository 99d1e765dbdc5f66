// Puzzles from anywhere, end to end on the offscreen platform: pasted onto the
// board and copied from it through the real clipboard, refused with a message,
// undone, and a pasted puzzle played with the keys and stored in a collection.
#include "board/readings.h"
#include "boardfixture.h"
#include "filefixture.h"
#include "keyfixture.h"
#include "lists/puzzletext.h"
#include "puzzletexts.h"
#include "ui/frmmondai.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

// Each test drives the whole program through real key presses and the system clipboard, then
// compares the model, the shown cells, the messages and the undo history. Ctrl+Shift+V and
// Ctrl+Shift+C move a whole puzzle, whatever has the focus, while plain Ctrl+V and Ctrl+C stay
// with the focused cell. The program is built anew for every test and data row, so undo counts
// start from nothing. Keys go to the focused widget, so focus has to be set before each press, and
// in the last test the right window activated first.
class TestPaste : public QObject, private fixture::KeyTestBase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pasteAndCopy_data();
    void pasteAndCopy();
    void pasteOfNoPuzzle_data();
    void pasteOfNoPuzzle();
    void pastedPuzzleIsUndone();
    void cellKeepsItsOwnPasteAndCopy();
    void pastedPuzzleJudgedStoredAndReadBack();
};

// Qt Test runs this before each data row as well as each plain test. A failed check here keeps the
// test body from running, so the bodies use the program without checking it again.
void TestPaste::init()
{
    m_program = std::make_unique<ActiveProgram>();
    QVERIFY(m_program->ready());
}

void TestPaste::cleanup()
{
    m_program.reset();
}

// The rows hold the same puzzle in different layouts, so one expected board serves them all.
// Blanks come as dots, zeros or dashes, and full-width digits must end up as the ordinary ones of
// PuzzleLine.
void TestPaste::pasteAndCopy_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("one line of dots") << PuzzleLine;
    QTest::newRow("nine lines of zeros") << inRows(withBlank(PuzzleLine, u'0'), "\r\n");
    QTest::newRow("grid drawing of dashes") << gridDrawing(withBlank(PuzzleLine, u'-'), false);
    QTest::newRow("framed grid drawing, full-width") << gridDrawing(fullWidth(PuzzleLine), true);
}

void TestPaste::pasteAndCopy()
{
    QFETCH(QString, clipboard);
    // State for the paste to meet: diagonal mode and the difficulty must survive it, while the 7
    // in cell 0 must give way to the puzzle's first character.
    model().setDiagonalMode(true);
    model().setText(Field::TB_NUN, QStringLiteral("4 "));
    model().setCellText(0, QStringLiteral("7"));
    QGuiApplication::clipboard()->setText(clipboard);
    // The focus in a cell: the board takes the puzzle, not the cell.
    cell(2)->setFocus();
    cell(2)->selectAll();
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // A digit such as 5 in the line must show as "5 ", with a trailing space, in a read-only cell;
    // a dot must leave the cell empty and editable.
    for (int i = 0; i < CellCount; ++i) {
        const QChar c = PuzzleLine.at(i);
        const bool given = c != QLatin1Char('.');
        QCOMPARE(cell(i)->text(), given ? QString(c) + QLatin1Char(' ') : QString());
        QCOMPARE(cell(i)->isReadOnly(), given);
    }
    QVERIFY(m_program->messages.shown.isEmpty());
    QVERIFY(!control("Command19")->isHidden()); // diagonal mode kept
    QCOMPARE(control<QLineEdit>("TB_NUN")->text(), QStringLiteral("4 "));

    // Copied from a button, the line pastes back as the same board.
    control("btnAllClear")->setFocus();
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), PuzzleLine);
    // Pasting the board onto itself changes nothing and must add no undo step: the count below
    // stays at 3. Switching diagonal mode is not counted either.
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(boardLine(model()), PuzzleLine);
    // The set-up's difficulty and cell text, and the paste.
    QCOMPARE(m_program->owner.history().undoCount(), 3);
}

void TestPaste::pasteOfNoPuzzle_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("said");
    const QString count = QStringLiteral("見つかったのは%1マスです。");
    // 80 and 82 sit on either side of the 81 cells a puzzle needs. For a letter the message names
    // the character instead of giving a count.
    QTest::newRow("80 cells") << PuzzleLine.left(80) << count.arg(80);
    QTest::newRow("82 cells") << PuzzleLine + "1" << count.arg(82);
    QTest::newRow("letters") << QString(PuzzleLine).replace(QLatin1Char('.'), QLatin1Char('x'))
                             << QStringLiteral("「x」はマスとして読めない文字です。");
    QTest::newRow("empty clipboard") << QString() << count.arg(0);
}

void TestPaste::pasteOfNoPuzzle()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, said);
    // The empty row sets nothing, so it relies on the clipboard holding no text at this point.
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);
    // This edit is the single undo step expected at the end; a refused paste must neither add a
    // step nor disturb the 2.
    model().setCellText(5, QStringLiteral("2"));
    const QStringList texts = shownTexts();
    cell(5)->setFocus();
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_program->messages.shown.size(), 1);
    QVERIFY2(m_program->messages.shown.first().contains(said),
             qPrintable(m_program->messages.shown.first()));
    QCOMPARE(shownTexts(), texts);
    QCOMPARE(m_program->owner.history().undoCount(), 1);
}

void TestPaste::pastedPuzzleIsUndone()
{
    QGuiApplication::clipboard()->setText(PuzzleLine);
    cell(0)->setFocus();
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(OtherPuzzleLine);
    // Cell 0 still has the focus and is now a read-only given, which must not stop a paste of the
    // whole board, nor the undo after it.
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(boardLine(model()), OtherPuzzleLine);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(boardLine(model()), PuzzleLine);
    QVERIFY(cell(0)->isReadOnly());
    // The second undo goes back to the empty board, and the read-only state has to go along with
    // the digits.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownTexts(), QStringList(CellCount, BlankMark));
    for (int i = 0; i < CellCount; ++i)
        QVERIFY(!cell(i)->isReadOnly());
}

void TestPaste::cellKeepsItsOwnPasteAndCopy()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("8"));
    cell(20)->setFocus();
    cell(20)->selectAll();
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(model().cellText(20), QStringLiteral("8"));
    // Taking cell 20 out leaves 80 texts, which must all still be blank: the 8 went into one cell
    // only.
    QStringList others = cellTexts(model());
    others.removeAt(20);
    QCOMPARE(others, QStringList(CellCount - 1, BlankMark));

    model().setCellText(21, QStringLiteral("56"));
    cell(21)->setFocus();
    // Start 1, length 1 selects just the "6" of "56", so a copy of the whole cell or board would
    // show up.
    cell(21)->setSelection(1, 1);
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6"));

    // A paste into a cell is a typed edit of it.
    cell(20)->setFocus();
    // Undo follows the order of the edits, not the focus: cell 21 is cleared first although cell
    // 20 is focused, then the paste into cell 20. The copy in between left no step.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model().cellText(21), BlankMark);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model().cellText(20), BlankMark);
}

void TestPaste::pastedPuzzleJudgedStoredAndReadBack()
{
    OpenFolder folder;
    const QString file = folder.path(QStringLiteral("puzzles.dat"));
    const Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;

    // Pasted from a web page's grid drawing and judged with F5.
    QGuiApplication::clipboard()->setText(gridDrawing(PuzzleLine, true));
    cell(0)->setFocus();
    press(Qt::Key_V, controlShift);
    model().setJudgementButtonsVisible(true);
    press(Qt::Key_F5);
    QCOMPARE(model().selectedOption(), 5);

    // "問題集", a new file, then "書き込み" pressed with Enter.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
    frmMondai *collection = m_program->owner.collectionWindow();
    QVERIFY(collection && QTest::qWaitForWindowExposed(collection));
    // The answer must be in place before the click, which asks for a file and receives this one.
    m_program->files.answers = {file};
    QTest::mouseClick(fixture::control<QPushButton>(collection, "btnOPNFile"), Qt::LeftButton);
    QCOMPARE(fixture::control<QLineEdit>(collection, "Text3")->text(), QStringLiteral("1"));
    auto *write = fixture::control<QPushButton>(collection, "Command2");
    write->setFocus();
    QTest::keyClick(write, Qt::Key_Return);
    // Read while the collection window is still open, so the problem must have reached the disk by
    // the time the key press returns.
    QCOMPARE(readFile(file).size(), 255);

    // Another puzzle over it, then "読み込み" of problem 1 gives the pasted digits back.
    QGuiApplication::clipboard()->setText(OtherPuzzleLine);
    // The collection window was used last; without activating the main window and waiting, the
    // paste keys could miss the board.
    m_program->owner.mainWindow().activateWindow();
    QVERIFY(fixture::waitForFocus(&m_program->owner.mainWindow()));
    cell(0)->setFocus();
    press(Qt::Key_V, controlShift);
    QCOMPARE(boardLine(model()), OtherPuzzleLine);
    auto *number = fixture::control<QLineEdit>(collection, "Text1");
    // Selecting the old content lets the typed 1 replace it instead of being added to it.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("1"));
    QTest::mouseClick(fixture::control<QPushButton>(collection, "Command1"), Qt::LeftButton);
    QCOMPARE(boardLine(model()), PuzzleLine);
    // Loading from the file must restore the givens as read-only and the blanks as editable, just
    // as the paste did.
    for (int i = 0; i < CellCount; ++i)
        QCOMPARE(cell(i)->isReadOnly(), PuzzleLine.at(i) != QLatin1Char('.'));
    QVERIFY(m_program->messages.shown.isEmpty());

    // The load from the other window is one step: Ctrl+Z in the main window takes it back.
    m_program->owner.mainWindow().activateWindow();
    QVERIFY(fixture::waitForFocus(&m_program->owner.mainWindow()));
    cell(40)->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(boardLine(model()), OtherPuzzleLine);
    // Redo must bring the loaded puzzle back in one step too.
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(boardLine(model()), PuzzleLine);
}

QTEST_MAIN(TestPaste)
#include "test_paste.moc"
