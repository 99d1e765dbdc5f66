// Playing from the keyboard in the real main window: judgement keys, arrows
// between cells, Enter on a button, undo and redo from any control.
#include "board/grid.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "designcolors.h"
#include "keyfixture.h"
#include "lists/puzzletext.h"
#include "puzzletexts.h"
#include "ui/celledit.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestKeyboard : public QObject, private fixture::KeyTestBase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void judgementKeys_data();
    void judgementKeys();
    void judgementButtonsNameTheirKeys();

    void arrows_data();
    void arrows();
    void arrowsWalkAroundARow();

    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterPressesAButtonOfTheOptionsWindow();

    void undoAndRedoFromAnyControl();
    void typedRunEndsWhenTheFocusMoves();
};

void TestKeyboard::init()
{
    m_program = std::make_unique<ActiveProgram>();
    QVERIFY(m_program->ready());
    QCOMPARE(m_program->owner.history().undoCount(), 0); // empty at start-up
}

void TestKeyboard::cleanup()
{
    m_program.reset();
}

void TestKeyboard::judgementKeys_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("focus");
    QTest::newRow("shown, focus in a cell") << true << "Text1(40)";
    QTest::newRow("shown, focus on a button") << true << "btnAllClear";
    QTest::newRow("shown, focus beyond the visible area") << true << "txtMemo01";
    QTest::newRow("hidden, focus in a cell") << false << "Text1(40)";
    QTest::newRow("hidden, focus on a button") << false << "btnAllClear";
}

void TestKeyboard::judgementKeys()
{
    QFETCH(bool, shown);
    QFETCH(QString, focus);
    applyPuzzle(model(), *readPuzzleText(PuzzleLine).digits);
    model().setJudgementButtonsVisible(shown);
    control(focus)->setFocus();
    const QString status = model().text(Field::Text9);

    for (int d = 1; d <= 9; ++d) {
        press(Qt::Key_F1 + d - 1);
        if (shown) {
            QCOMPARE(model().selectedOption(), d);
            QVERIFY(control<QRadioButton>(indexedName("SUUJI1", d))->isChecked());
            const int placed = int(PuzzleLine.count(QChar(u'0' + d)));
            QCOMPARE(control<QLineEdit>("Text9")->text(),
                     QStringLiteral("この数字は、現在%1個決定されています。").arg(placed));
        } else {
            QCOMPARE(model().selectedOption(), NoOption);
            QCOMPARE(model().text(Field::Text9), status);
            QCOMPARE(model().cell(0).color, designColorOf(1));
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }
    // The key entered nothing into the focused control.
    QCOMPARE(boardLine(model()), PuzzleLine);
}

void TestKeyboard::judgementButtonsNameTheirKeys()
{
    for (int d = 1; d <= 9; ++d) {
        const QString tip = control(indexedName("btnSuujiHantei", d))->toolTip();
        QVERIFY2(tip.contains(QStringLiteral("F%1").arg(d)), qPrintable(tip));
        QVERIFY(!tip.contains(QStringLiteral("F%1").arg(d + 10)));
    }
}

void TestKeyboard::arrows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("caretAfter"); // when the focus stays

    const Qt::KeyboardModifiers none;
    QTest::newRow("down") << 40 << "" << 0 << Qt::Key_Down << none << 49 << 0;
    QTest::newRow("down from the bottom row wraps")
        << 76 << "5" << 1 << Qt::Key_Down << none << 4 << 0;
    QTest::newRow("up from the top row wraps") << 4 << "5" << 0 << Qt::Key_Up << none << 76 << 0;
    QTest::newRow("up inside a text") << 40 << "12" << 1 << Qt::Key_Up << none << 31 << 0;
    QTest::newRow("right at the row's end wraps")
        << 8 << "" << 0 << Qt::Key_Right << none << 0 << 0;
    QTest::newRow("left at the row's start wraps")
        << 9 << "" << 0 << Qt::Key_Left << none << 17 << 0;
    QTest::newRow("right at the end of the text")
        << 40 << "12" << 2 << Qt::Key_Right << none << 41 << 0;
    QTest::newRow("left at the start of the text")
        << 40 << "12" << 0 << Qt::Key_Left << none << 39 << 0;
    QTest::newRow("left inside a two-character text")
        << 40 << "12" << 1 << Qt::Key_Left << none << 40 << 0;
    QTest::newRow("right inside a two-character text")
        << 40 << "12" << 1 << Qt::Key_Right << none << 40 << 2;
    QTest::newRow("left at the end of a two-character text")
        << 40 << "12" << 2 << Qt::Key_Left << none << 40 << 1;
    QTest::newRow("right at the start of a blank cell")
        << 40 << BlankMark << 0 << Qt::Key_Right << none << 40 << 1;
    QTest::newRow("keypad down") << 40 << "12" << 1 << Qt::Key_Down
                                 << Qt::KeyboardModifiers(Qt::KeypadModifier) << 49 << 0;
    QTest::newRow("shift+left selects")
        << 40 << "12" << 0 << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ShiftModifier) << 40 << 0;
}

void TestKeyboard::arrows()
{
    QFETCH(int, from);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, to);
    QFETCH(int, caretAfter);
    model().setCellText(from, text);
    const QStringList texts = cellTexts(model());
    const QString memo = model().text(Field::txtMemo01);
    cell(from)->setFocus();
    cell(from)->setCursorPosition(caret);
    const int steps = m_program->owner.history().undoCount();

    press(key, modifiers);
    QCOMPARE(QApplication::focusWidget(), cell(to));
    if (to == from)
        QCOMPARE(cell(from)->cursorPosition(), caretAfter);
    // Moving enters nothing.
    QCOMPARE(cellTexts(model()), texts);
    QCOMPARE(shownTexts(), texts);
    QCOMPARE(model().text(Field::txtMemo01), memo);
    QCOMPARE(m_program->owner.history().undoCount(), steps);
}

void TestKeyboard::arrowsWalkAroundARow()
{
    // One press, one cell, both ways, through cells that hold text.
    model().setCellText(CellIndex(CellNo(5, 3)), QStringLiteral("12"));
    model().setCellText(CellIndex(CellNo(5, 7)), QStringLiteral("4"));
    const int start = CellIndex(CellNo(5, 1));
    cell(start)->setFocus();
    for (int c = 2; c <= 10; ++c) {
        press(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), cell(CellIndex(CellNo(5, (c - 1) % 9 + 1))));
    }
    for (int c = 9; c >= 1; --c) {
        press(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), cell(CellIndex(CellNo(5, c))));
    }
    // Arrived at, a cell is selected as by Tab: a digit typed replaces its text.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), cell(CellIndex(CellNo(5, 3))));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
    QCOMPARE(model().cellText(CellIndex(CellNo(5, 3))), QStringLiteral("8"));
}

void TestKeyboard::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::KeyboardModifiers() << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::KeyboardModifiers(Qt::KeypadModifier) << Qt::Key_Enter;
}

void TestKeyboard::enterPressesTheFocusedButton()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::Key, key);
    // "色" whitens the start-up pattern.
    control("btnColor")->setFocus();
    press(key, modifiers);
    for (int i = 0; i < CellCount; ++i)
        QCOMPARE(model().cell(i).color, White);

    // "数字", beyond the visible area, clears the digits.
    model().setCellText(3, QStringLiteral("6"));
    control("btnSpace")->setFocus();
    press(key, modifiers);
    QCOMPARE(model().cellText(3), BlankMark);

    // Enter in a cell presses nothing and enters nothing.
    model().setCellText(3, QStringLiteral("6"));
    cell(3)->setFocus();
    press(key, modifiers);
    QCOMPARE(model().cellText(3), QStringLiteral("6"));
    QCOMPARE(QApplication::focusWidget(), cell(3));
}

void TestKeyboard::enterPressesAButtonOfTheOptionsWindow()
{
    QAction *menu = m_program->owner.mainWindow().findChild<QAction *>("OPT_INF");
    menu->trigger();
    QPointer<frmOption01> options = m_program->owner.optionsWindow();
    QVERIFY(options && options->isVisible());
    // "設定終了" closes the window.
    auto *done = fixture::control<QPushButton>(options, "Command1");
    done->setFocus();
    QTest::keyClick(done, Qt::Key_Return);
    QVERIFY(!model().optionsWindow().loaded);
}

void TestKeyboard::undoAndRedoFromAnyControl()
{
    // A click entry, then a typed run in another cell.
    QTest::mouseClick(control<QRadioButton>("SUUJI1(3)"), Qt::LeftButton);
    QTest::mouseClick(cell(10), Qt::LeftButton);
    QCOMPARE(model().cellText(10), QStringLiteral("3"));
    const QString memoAfterClick = model().text(Field::txtMemo01);
    cell(11)->setFocus();
    cell(11)->selectAll();
    QTest::keyClicks(cell(11), QStringLiteral("45"));
    QCOMPARE(model().cellText(11), QStringLiteral("45"));

    // Inside the cell, the board's undo takes back the whole run.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(11)->text(), BlankMark);
    QCOMPARE(model().cellText(11), BlankMark);
    QCOMPARE(model().cellText(10), QStringLiteral("3"));
    QCOMPARE(QApplication::focusWidget(), cell(11));

    // On a button: the click entry, memo included.
    control("btnCheck")->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(10)->text(), BlankMark);
    QCOMPARE(control<QLineEdit>("txtMemo01")->text(), QStringLiteral(" "));
    press(Qt::Key_Z, Qt::ControlModifier); // nothing left: nothing happens
    QCOMPARE(shownTexts(), QStringList(CellCount, BlankMark));

    // Redo with both keys, from a cell and from the description box.
    cell(50)->setFocus();
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(cell(10)->text(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>("txtMemo01")->text(), memoAfterClick);
    control("txtMondaiMemo")->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(cell(11)->text(), QStringLiteral("45"));
    QCOMPARE(control<QLineEdit>("txtMondaiMemo")->text(), QStringLiteral("問題の説明"));
    QCOMPARE(cell(50)->text(), BlankMark);
}

void TestKeyboard::typedRunEndsWhenTheFocusMoves()
{
    cell(20)->setFocus();
    cell(20)->selectAll();
    QTest::keyClicks(cell(20), QStringLiteral("4"));
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(model().cellText(20), QStringLiteral("7"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model().cellText(20), QStringLiteral("4"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model().cellText(20), BlankMark);
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
