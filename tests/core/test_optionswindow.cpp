// The options window's rules on its state in the model, without any window.
#include "board/boardmodel.h"
#include "options/optionswindow.h"

#include <QTest>

using namespace sorabel;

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
};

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

void TestOptionsWindow::readingWhileUnloadedLoadsHidden()
{
    QFETCH(bool, diagonal);
    BoardModel model;
    model.setDiagonalMode(diagonal);
    QVERIFY(!model.optionsWindow().loaded);

    QCOMPARE(DiagonalBoxChecked(model), diagonal);

    QVERIFY(model.optionsWindow().loaded);
    QVERIFY(!model.optionsWindow().shown);
}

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
    model.colorSlots().ColorArea = 0x00FFFF00;

    CloseOptionsWindow(model);

    QVERIFY(!model.optionsWindow().loaded);
    QVERIFY(!model.optionsWindow().shown);
    QVERIFY(model.diagonalMode());
    QVERIFY(model.judgementButtonsVisible());
    QCOMPARE(model.colorSlots().ColorArea, Color(0x00FFFF00));

    // Opened again, the boxes show the main window's state.
    ShowOptionsWindow(model);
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
    QVERIFY(!model.optionsWindow().loaded);
}

QTEST_GUILESS_MAIN(TestOptionsWindow)
#include "test_optionswindow.moc"
