// The options window's rules on its state in the model, without any window.
#include "board/boardmodel.h"
#include "options/colornames.h"
#include "options/optionswindow.h"

#include <QTest>
#include <vector>

using namespace sorabel;

namespace {
// The slots at start-up: red, blue, white, black.
const QList<Color> StartColors = {0x000000FF, 0x00FF0000, 0x00FFFFFF, 0x00000000};
} // namespace

// Each test builds its own BoardModel and calls the window's free functions on it, then reads back
// two things: the window's own state in optionsWindow() and the main window's modes and color
// slots. Keeping the two apart is the point, since a box can differ from its mode until the window
// is shown again or loaded anew.
class TestOptionsWindow : public QObject
{
    Q_OBJECT
private slots:
    void loadTakesTheMainWindowsState_data();
    void loadTakesTheMainWindowsState();
    void loadedWindowIsNotLoadedAgain();
    void openBoxKeepsItsStateAndMenuCopiesModeAgain();
    void readingWhileUnloadedLoadsHidden_data();
    void readingWhileUnloadedLoadsHidden();
    void clicksSetTheMainWindow();
    void closingUnloadsAndKeepsWhatWasSet();
    void clicksWithoutAWindowDoNothing();
    void pickSetsItsSlotAndAnnouncesIt_data();
    void pickSetsItsSlotAndAnnouncesIt();
};

// The two mixed rows tell the flags apart: with diagonal true and judging false, a load that
// swapped the boxes would fail.
void TestOptionsWindow::loadTakesTheMainWindowsState_data()
{
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<bool>("judging");
    QTest::newRow("start-up") << false << false;
    QTest::newRow("diagonal mode") << true << false;
    QTest::newRow("judgement buttons") << false << true;
    QTest::newRow("both") << true << true;
}

void TestOptionsWindow::loadTakesTheMainWindowsState()
{
    QFETCH(bool, diagonal);
    QFETCH(bool, judging);
    BoardModel model;
    model.setDiagonalMode(diagonal);
    model.setJudgementButtonsVisible(judging);

    // Both modes are set before this call because loading is the moment they are copied into the
    // boxes.
    LoadOptionsWindow(model);

    const OptionsWindowState &state = model.optionsWindow();
    QVERIFY(state.loaded);
    QVERIFY(!state.shown);
    QCOMPARE(state.diagonalChecked, diagonal);
    QCOMPARE(state.judgementChecked, judging);
    // The boxes' clicks set the same state again: nothing in the main window changes.
    QCOMPARE(model.diagonalMode(), diagonal);
    QCOMPARE(model.judgementButtonsVisible(), judging);
}

void TestOptionsWindow::loadedWindowIsNotLoadedAgain()
{
    BoardModel model;
    LoadOptionsWindow(model);
    // The box was loaded as off, so turning the mode on now makes a second copy visible: it would
    // tick the box.
    model.setDiagonalMode(true);
    LoadOptionsWindow(model);
    QVERIFY(!model.optionsWindow().diagonalChecked);
}

void TestOptionsWindow::openBoxKeepsItsStateAndMenuCopiesModeAgain()
{
    BoardModel model;
    ShowOptionsWindow(model);
    QVERIFY(model.optionsWindow().shown);
    ClickDiagonalBox(model, true);
    QVERIFY(model.diagonalMode());

    // Loading a problem without the diagonal flag turns the mode off; the box stays.
    model.setDiagonalMode(false);
    // Here the box is ticked while the mode is off, so this reads the window's state and not the
    // mode.
    QVERIFY(DiagonalBoxChecked(model));

    // The menu copies the mode into the box again.
    ShowOptionsWindow(model);
    QVERIFY(!model.optionsWindow().diagonalChecked);
    QVERIFY(!DiagonalBoxChecked(model));
}

void TestOptionsWindow::readingWhileUnloadedLoadsHidden_data()
{
    QTest::addColumn<bool>("diagonal");
    QTest::newRow("diagonal mode on") << true;
    QTest::newRow("diagonal mode off") << false;
}

// Asking for the box while the window is unloaded loads it first, so the answer comes from the
// current mode. A read therefore changes the model.
void TestOptionsWindow::readingWhileUnloadedLoadsHidden()
{
    QFETCH(bool, diagonal);
    BoardModel model;
    model.setDiagonalMode(diagonal);
    // This has to be checked before DiagonalBoxChecked runs, since that call is what loads the
    // window.
    QVERIFY(!model.optionsWindow().loaded);

    QCOMPARE(DiagonalBoxChecked(model), diagonal);

    QVERIFY(model.optionsWindow().loaded);
    QVERIFY(!model.optionsWindow().shown);
}

// Each box is clicked on and then off, so a click that merely toggled or could only switch on
// would not be enough to explain both results.
void TestOptionsWindow::clicksSetTheMainWindow()
{
    BoardModel model;
    ShowOptionsWindow(model);
    ClickJudgementBox(model, true);
    QVERIFY(model.judgementButtonsVisible());
    QVERIFY(model.optionsWindow().judgementChecked);
    ClickJudgementBox(model, false);
    QVERIFY(!model.judgementButtonsVisible());
    ClickDiagonalBox(model, true);
    QVERIFY(model.diagonalMode());
    ClickDiagonalBox(model, false);
    QVERIFY(!model.diagonalMode());
}

void TestOptionsWindow::closingUnloadsAndKeepsWhatWasSet()
{
    BoardModel model;
    ShowOptionsWindow(model);
    ClickDiagonalBox(model, true);
    ClickJudgementBox(model, true);
    // Area starts as 0x00FF0000, so finding 0x00FFFF00 after the close shows that the slot
    // outlives the window.
    model.setColorSlot(ColorSlot::Area, 0x00FFFF00);

    CloseOptionsWindow(model);

    QVERIFY(!model.optionsWindow().loaded);
    QVERIFY(!model.optionsWindow().shown);
    QVERIFY(model.diagonalMode());
    QVERIFY(model.judgementButtonsVisible());
    QCOMPARE(model.colorSlots().ColorArea, Color(0x00FFFF00));

    // Opened again, the boxes show the main window's state.
    ShowOptionsWindow(model);
    // Closing dropped the old boxes, so these ticks can only come from the modes that the earlier
    // clicks left in the model.
    QVERIFY(model.optionsWindow().diagonalChecked);
    QVERIFY(model.optionsWindow().judgementChecked);
}

void TestOptionsWindow::clicksWithoutAWindowDoNothing()
{
    BoardModel model;
    ClickDiagonalBox(model, true);
    ClickJudgementBox(model, true);
    QVERIFY(!model.diagonalMode());
    QVERIFY(!model.judgementButtonsVisible());
    // Read directly from the state, because DiagonalBoxChecked would load the window and spoil the
    // check.
    QVERIFY(!model.optionsWindow().loaded);
}

// Pickers 0 to 3 stand for ColorHit, ColorArea, ColorBlank and ColorError in that order. Colors
// have red in the lowest byte, so 水色 is 0x00FFFF00 and 黄色 is 0x0000FFFF.
void TestOptionsWindow::pickSetsItsSlotAndAnnouncesIt_data()
{
    QTest::addColumn<int>("picker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Color>>("after"); // ColorHit, ColorArea, ColorBlank, ColorError

    QTest::newRow("水色 for the areas")
        << 1 << "水色" << QList<Color>{0x000000FF, 0x00FFFF00, 0x00FFFFFF, 0x00000000};
    QTest::newRow("ピンク for the judged digit")
        << 0 << "ピンク" << QList<Color>{0x00FF00FF, 0x00FF0000, 0x00FFFFFF, 0x00000000};
    QTest::newRow("黄色 for zero cells")
        << 2 << "黄色" << QList<Color>{0x000000FF, 0x00FF0000, 0x0000FFFF, 0x00000000};
    QTest::newRow("黄緑 for errors")
        << 3 << "黄緑" << QList<Color>{0x000000FF, 0x00FF0000, 0x00FFFFFF, 0x0000FF00};
    QTest::newRow("the color the slot holds") << 0 << "赤" << StartColors;
    QTest::newRow("a text that names no color") << 1 << "緑" << StartColors;
    // Names must match exactly: one trailing space makes 水色 unknown and leaves the slot as it was.
    QTest::newRow("a name with a trailing space") << 1 << "水色 " << StartColors;
    QTest::newRow("no such picker") << 4 << "青" << StartColors;
}

void TestOptionsWindow::pickSetsItsSlotAndAnnouncesIt()
{
    QFETCH(int, picker);
    QFETCH(QString, text);
    QFETCH(QList<Color>, after);
    BoardModel model;
    std::vector<BoardChanges> announced;
    // Connected before the pick, so that its signal is caught.
    QObject::connect(&model, &BoardModel::changed,
                     [&announced](const BoardChanges &changes) { announced.push_back(changes); });
    const Color firstCell = model.cell(0).color;

    pickColor(model, picker, text);

    const Hmodule01 &colors = model.colorSlots();
    QCOMPARE(
        (QList<Color>{colors.ColorHit, colors.ColorArea, colors.ColorBlank, colors.ColorError}),
        after);
    // A row that expects the start colors also expects silence: 赤 for picker 0 sets 0x000000FF
    // over the same value, and nothing is announced.
    const bool changed = after != StartColors;
    QCOMPARE(announced.size(), size_t(changed ? 1 : 0));
    // front() needs a non-empty vector, so the details are read only where one announcement is
    // due.
    if (changed) {
        // Only the slots changed: no cell is repainted, no control touched.
        QVERIFY(announced.front().colors);
        QVERIFY(!announced.front().tools);
        QVERIFY(!announced.front().windows);
        QVERIFY(announced.front().cells.none());
    }
    QCOMPARE(model.cell(0).color, firstCell);
}

QTEST_GUILESS_MAIN(TestOptionsWindow)
#include "test_optionswindow.moc"
