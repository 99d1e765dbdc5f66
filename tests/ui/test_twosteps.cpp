// The main window is built in two steps: what its client area shows, then,
// once the first frame is painted, the tools beyond it. Nothing may tell the
// difference: the first frame is the whole look, the second step runs by
// itself from the event loop, and input that comes before it (a Tab, a
// digit, a click, an F-key) or a screen reader starting finds the window as
// if it had been built in one step.
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "ui/celledit.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace sorabel;

namespace {

// The program just after its main window was shown, before any event has
// been handled: the second step has not run yet.
struct JustShown : fixture::Program
{
    // With `oneStep`, every control is built before the window is shown, as
    // a window built in one step would be.
    explicit JustShown(bool oneStep = false)
    {
        if (oneStep)
            owner.mainWindow().ensureToolsBuilt();
        owner.mainWindow().show();
    }
    frmSorabel &window() { return owner.mainWindow(); }
    BoardModel &model() { return owner.model(); }
    // Looked up without building anything.
    template <typename T = QWidget> T *find(const QString &name)
    {
        return window().findChild<T *>(name);
    }
};

// The Tab round of a window from "Setting", pressing Tab where the focus is.
QStringList tabRound(frmSorabel &window)
{
    QWidget *first = window.findChild<QWidget *>(QStringLiteral("Setting"));
    first->setFocus(Qt::TabFocusReason);
    QStringList round;
    for (int i = 0; i < 400; ++i) {
        QWidget *focused = window.focusWidget();
        round.append(focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
        if (window.focusWidget() == first)
            break;
    }
    return round;
}

} // namespace

class TestTwoSteps : public QObject
{
    Q_OBJECT
private slots:
    void toolsFollowTheFirstFrame();
    void theFirstFrameIsTheWholeLook();
    void inputBeforeTheSecondStep_data();
    void inputBeforeTheSecondStep();
    void tabRoundIsTheSameEitherWay();
    void aScreenReaderGetsTheWholeWindow();
};

void TestTwoSteps::toolsFollowTheFirstFrame()
{
    JustShown program;
    QVERIFY(!program.window().hasTools());
    QVERIFY(!program.find(QStringLiteral("btn99PRINT")));
    QVERIFY(program.find(QStringLiteral("btnAllClear")));
    // No input: the event loop builds them after the first paint.
    QTRY_VERIFY(program.window().hasTools());
    auto *print = program.find<QPushButton>(QStringLiteral("btn99PRINT"));
    QVERIFY(print);
    QVERIFY(print->isVisible());
    QVERIFY(program.find(QStringLiteral("Command10"))->isHidden());
    QVERIFY(program.find(QStringLiteral("Command41(1)"))->isHidden());
    QCOMPARE(program.find<QLineEdit>(QStringLiteral("Text11"))->text(), QStringLiteral("Text11"));
}

void TestTwoSteps::theFirstFrameIsTheWholeLook()
{
    JustShown program;
    program.model().setCellText(0, QStringLiteral("7"));
    const QImage first = program.window().grab().toImage();
    QVERIFY(!program.window().hasTools());
    program.window().ensureToolsBuilt();
    QCOMPARE(program.window().grab().toImage(), first);
}

void TestTwoSteps::inputBeforeTheSecondStep_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("Tab from the last visible control") << "tab";
    QTest::newRow("digit typed into a cell") << "digit";
    QTest::newRow("click on a cell") << "click";
    QTest::newRow("judgement key") << "F4";
}

void TestTwoSteps::inputBeforeTheSecondStep()
{
    QFETCH(QString, input);
    JustShown program;
    BoardModel &model = program.model();
    QVERIFY(!program.window().hasTools());
    CellEdit *cell = program.window().cellBox(0);
    if (input == QStringLiteral("tab")) {
        auto *allClear = program.find<QPushButton>(QStringLiteral("btnAllClear"));
        allClear->setFocus(Qt::TabFocusReason);
        QTest::keyClick(allClear, Qt::Key_Tab);
        QVERIFY(program.window().hasTools());
        QCOMPARE(program.window().focusWidget()->objectName(), QStringLiteral("btn99PRINT"));
    } else if (input == QStringLiteral("digit")) {
        cell->setFocus(Qt::TabFocusReason);
        cell->selectAll();
        QTest::keyClick(cell, Qt::Key_5);
        QCOMPARE(model.cellText(0), QStringLiteral("5"));
    } else if (input == QStringLiteral("click")) {
        model.setSelectedOption(4);
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(model.cellText(0), QStringLiteral("4"));
        // Cell entry ends with the sums: the row sum box shows the model's.
        QCOMPARE(fixture::control<QLineEdit>(&program.window(), QStringLiteral("Text4(0)"))->text(),
                 model.sumBox(rowUnitIndex(1)).text);
    } else {
        model.setJudgementButtonsVisible(true);
        model.setCellText(0, QStringLiteral("4"));
        cell->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cell, Qt::Key_F4);
        QCOMPARE(model.selectedOption(), 4);
        QVERIFY(model.hitList().contains(QStringLiteral("1")));
        // What the judgement wrote into the tools shows once they are built.
        QCOMPARE(fixture::control<QLineEdit>(&program.window(), QStringLiteral("Text2(0)"))->text(),
                 model.hitList().value(0));
        QVERIFY(program.find(QStringLiteral("Command41(1)"))->isVisibleTo(&program.window()));
    }
    QVERIFY(program.window().hasTools());
}

void TestTwoSteps::tabRoundIsTheSameEitherWay()
{
    // One window gets its tools from its first Tab, the other before it is
    // shown.
    JustShown early;
    const QStringList fromTheFirstTab = tabRound(early.window());
    JustShown oneStep(true);
    QCOMPARE(tabRound(oneStep.window()), fromTheFirstTab);
    QVERIFY(fromTheFirstTab.contains(QStringLiteral("Text5(8)")));
    QCOMPARE(fromTheFirstTab.count(QStringLiteral("Setting")), 1);
}

void TestTwoSteps::aScreenReaderGetsTheWholeWindow()
{
    // A screen reader that starts while the window waits for its second
    // step gets the tools at once, before any frame. (One already running
    // when the window is made gets it whole, in one step.)
    fixture::Program hidden;
    QVERIFY(!hidden.owner.mainWindow().hasTools());
    QAccessible::setActive(true);
    QTRY_VERIFY(hidden.owner.mainWindow().hasTools());
    QAccessible::setActive(false);
}

QTEST_MAIN(TestTwoSteps)
#include "test_twosteps.moc"
