// The options window end to end: opening, the two check boxes, the color
// pickers, closing and reopening, the rule that the affected areas follow
// its "斜め有効" box, and the typical judgement flow with real clicks.
#include "board/boardops.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "designcolors.h"
#include "hints/affectedareas.h"
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

using namespace sorabel;

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openingAtStartUp();
    void judgementBoxShowsAndHidesTheButtons();
    void diagonalBoxFromTheKeyboard();
    void pickersSetTheirSlots_data();
    void pickersSetTheirSlots();
    void closingAndReopening();
    void menuBringsAnOpenWindowToTheFront();
    void readingTheBoxCreatesTheWindowHidden_data();
    void readingTheBoxCreatesTheWindowHidden();
    void anOpenBoxKeepsItsOwnState();
    void typicalUseWithRealClicks();
    void lettersAreReportedAndNothingChanges();

private:
    template <typename T = QWidget> T *mainControl(const QString &name)
    {
        return fixture::control<T>(&m_owner->mainWindow(), name);
    }
    template <typename T = QWidget> T *optionControl(const QString &name)
    {
        return fixture::control<T>(m_owner->optionsWindow(), name);
    }
    frmOption01 *openFromMenu()
    {
        m_owner->mainWindow().findChild<QAction *>("OPT_INF")->trigger();
        return fixture::exposedWindow(m_owner->optionsWindow(), "options");
    }
    QColor cellColor(int cellNo)
    {
        return m_owner->mainWindow().cellBox(cellNo - 1)->palette().color(QPalette::Base);
    }

    std::unique_ptr<fixture::ShownProgram> m_program;
    FormOwner *m_owner = nullptr;
};

void TestOptions::init()
{
    m_program = std::make_unique<fixture::ShownProgram>();
    m_owner = &m_program->owner;
    QVERIFY(m_program->exposed());
}

void TestOptions::cleanup()
{
    m_owner = nullptr;
    m_program.reset();
}

void TestOptions::openingAtStartUp()
{
    frmOption01 *options = openFromMenu();
    QVERIFY(options);
    QCOMPARE(options->windowTitle(), QStringLiteral("ソラベルオプション"));
    QCOMPARE(options->size(), QSize(292, 124));
    QVERIFY(!optionControl<QCheckBox>("Check1")->isChecked());
    QVERIFY(!optionControl<QCheckBox>("Check2")->isChecked());
    for (int i = 0; i < 4; ++i) {
        auto *picker = optionControl<QComboBox>(QStringLiteral("icIro(%1)").arg(i));
        QCOMPARE(picker->count(), 7);
        QCOMPARE(picker->currentIndex(), -1);
        QCOMPARE(picker->currentText(), QString());
        QCOMPARE(picker->itemText(4), QStringLiteral("水色"));
        const QImage swatch = picker->itemIcon(4).pixmap(32, 32).toImage();
        QCOMPARE(swatch.size(), QSize(32, 32));
        QCOMPARE(QColor(swatch.pixel(16, 16)), QColor(0, 255, 255));
    }
    QVERIFY(mainControl("btnSuujiHantei(1)")->isHidden());
    QVERIFY(!m_owner->model().diagonalMode());
}

void TestOptions::judgementBoxShowsAndHidesTheButtons()
{
    openFromMenu();
    auto *box = optionControl<QCheckBox>("Check2");
    QTest::mouseClick(box, Qt::LeftButton);
    for (int d = 1; d <= 9; ++d)
        QVERIFY(!mainControl(QStringLiteral("btnSuujiHantei(%1)").arg(d))->isHidden());
    QVERIFY(!mainControl("Command41(1)")->isHidden());
    QTest::mouseClick(box, Qt::LeftButton);
    for (int d = 1; d <= 9; ++d)
        QVERIFY(mainControl(QStringLiteral("btnSuujiHantei(%1)").arg(d))->isHidden());
    QVERIFY(mainControl("Command41(1)")->isHidden());
}

void TestOptions::diagonalBoxFromTheKeyboard()
{
    frmOption01 *options = openFromMenu();
    options->activateWindow();
    QVERIFY(fixture::waitForFocus(options));
    optionControl("Check2")->setFocus();
    for (int i = 0; i < 10 && QApplication::focusWidget()->objectName() != "Check1"; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Check1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(m_owner->model().diagonalMode());
    for (const char *name : {"Command19", "Command32", "Text6", "Text7"})
        QVERIFY2(!mainControl(name)->isHidden(), name);

    // Closed and opened again through the menu: the box is still checked.
    QTest::mouseClick(optionControl<QPushButton>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(!m_owner->optionsWindow());
    openFromMenu();
    QVERIFY(optionControl<QCheckBox>("Check1")->isChecked());
    optionControl<QCheckBox>("Check1")->click();
    QVERIFY(!m_owner->model().diagonalMode());
    for (const char *name : {"Command19", "Command32", "Text6", "Text7"})
        QVERIFY2(mainControl(name)->isHidden(), name);
}

void TestOptions::pickersSetTheirSlots_data()
{
    QTest::addColumn<int>("picker");
    QTest::addColumn<int>("downs"); // Down presses from no selection
    QTest::addColumn<QString>("text");
    QTest::addColumn<Color>("value");
    QTest::newRow("水色 for the areas") << 1 << 5 << "水色" << Color(0x00FFFF00);
    QTest::newRow("黄緑 for errors") << 3 << 4 << "黄緑" << Color(0x0000FF00);
    QTest::newRow("ピンク for the judged digit") << 0 << 6 << "ピンク" << Color(0x00FF00FF);
    QTest::newRow("黄色 for zero cells") << 2 << 3 << "黄色" << Color(0x0000FFFF);
}

void TestOptions::pickersSetTheirSlots()
{
    QFETCH(int, picker);
    QFETCH(int, downs);
    QFETCH(QString, text);
    QFETCH(Color, value);
    openFromMenu();
    auto *box = optionControl<QComboBox>(QStringLiteral("icIro(%1)").arg(picker));
    box->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), text);
    const Hmodule01 &colors = m_owner->model().colorSlots();
    const Color values[4] = {colors.ColorHit, colors.ColorArea, colors.ColorBlank,
                             colors.ColorError};
    QCOMPARE(values[picker], value);
    // Picking repaints nothing.
    QCOMPARE(cellColor(1), toQColor(fixture::designColorOf(1)));
}

void TestOptions::closingAndReopening()
{
    openFromMenu();
    auto *picker = optionControl<QComboBox>("icIro(0)");
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down); // 青
    QTest::mouseClick(optionControl<QCheckBox>("Check2"), Qt::LeftButton);
    QTest::mouseClick(optionControl<QPushButton>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(!m_owner->optionsWindow());
    QCOMPARE(m_owner->model().colorSlots().ColorHit, Color(0x00FF0000));
    QVERIFY(!mainControl("btnSuujiHantei(5)")->isHidden());

    openFromMenu();
    QCOMPARE(optionControl<QComboBox>("icIro(0)")->currentIndex(), -1);
    QCOMPARE(optionControl<QComboBox>("icIro(0)")->count(), 7);
    QVERIFY(optionControl<QCheckBox>("Check2")->isChecked());
    QCOMPARE(m_owner->model().colorSlots().ColorHit, Color(0x00FF0000));

    // The close box discards the window too.
    m_owner->optionsWindow()->close();
    QTRY_VERIFY(!m_owner->optionsWindow());
}

void TestOptions::menuBringsAnOpenWindowToTheFront()
{
    // A window of its own that belongs to the main window, so the window
    // system keeps it above the main window.
    frmOption01 *options = openFromMenu();
    QVERIFY(options->isWindow());
    QCOMPARE(options->parentWidget(), &m_owner->mainWindow());
    QCOMPARE(options->windowHandle()->transientParent(), m_owner->mainWindow().windowHandle());
    // Left open behind the main window, it comes forward at the next menu
    // click: the same window, not a new one.
    QVERIFY(fixture::waitForFocus(options));
    m_owner->mainWindow().activateWindow();
    QVERIFY(fixture::waitForFocus(&m_owner->mainWindow()));
    QCOMPARE(openFromMenu(), options);
    QVERIFY(fixture::waitForFocus(options));
}

void TestOptions::readingTheBoxCreatesTheWindowHidden_data()
{
    QTest::addColumn<bool>("diagonalMode");
    QTest::newRow("diagonal mode on") << true;
    QTest::newRow("diagonal mode off") << false;
}

void TestOptions::readingTheBoxCreatesTheWindowHidden()
{
    QFETCH(bool, diagonalMode);
    BoardModel &model = m_owner->model();
    model.setDiagonalMode(diagonalMode);
    model.setHitList({QStringLiteral("1"), QStringLiteral("*")});
    QVERIFY(!m_owner->optionsWindow());
    QTest::mouseClick(mainControl<QRadioButton>("SUUJI1(1)"), Qt::LeftButton);
    AffectedAreas(model);
    QVERIFY(m_owner->optionsWindow());
    QVERIFY(!m_owner->optionsWindow()->isVisible());
    QCOMPARE(optionControl<QCheckBox>("Check1")->isChecked(), diagonalMode);
    QCOMPARE(model.cell(CellIndex(81)).color == model.colorSlots().ColorArea, diagonalMode);
}

void TestOptions::anOpenBoxKeepsItsOwnState()
{
    BoardModel &model = m_owner->model();
    openFromMenu();
    optionControl<QCheckBox>("Check1")->click();
    QVERIFY(model.diagonalMode());
    // Something else (loading a problem without the diagonal flag) turns the mode off.
    model.setDiagonalMode(false);
    QVERIFY(optionControl<QCheckBox>("Check1")->isChecked());
    model.setHitList({QStringLiteral("41"), QStringLiteral("*")});
    AffectedAreas(model);
    QCOMPARE(model.cell(CellIndex(1)).color, model.colorSlots().ColorArea);
    QCOMPARE(model.cell(CellIndex(81)).color, model.colorSlots().ColorArea);
    QVERIFY(model.cell(CellIndex(9)).color != model.colorSlots().ColorArea);
    // The menu copies the mode into the box again.
    openFromMenu();
    QVERIFY(!optionControl<QCheckBox>("Check1")->isChecked());
}

void TestOptions::typicalUseWithRealClicks()
{
    // Step 1: options from the menu, "数字判定" ticked, and a custom area color.
    openFromMenu();
    QTest::mouseClick(optionControl<QCheckBox>("Check2"), Qt::LeftButton);
    auto *area = optionControl<QComboBox>("icIro(1)");
    area->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(area, Qt::Key_Down); // 水色

    // A board: 4 in cell 1 and cell 33; a duplicated 7 in row 9; a 0 in cell 80.
    BoardModel &model = m_owner->model();
    fixture::setCells(model, {{1, "4 "}, {33, "4"}, {73, "7"}, {76, "7"}, {80, "0"}});

    // Step 3: the judgement button of 4.
    auto *judge = mainControl<QPushButton>("btnSuujiHantei(4)");
    QVERIFY(!judge->isHidden());
    QTest::mouseClick(judge, Qt::LeftButton);
    QVERIFY(m_program->messages.shown.isEmpty());
    const QColor hit = toQColor(model.colorSlots().ColorHit);
    const QColor areaColor(0, 255, 255);
    QCOMPARE(cellColor(1), hit);
    QCOMPARE(cellColor(33), hit);
    QCOMPARE(cellColor(2), areaColor);          // row 1
    QCOMPARE(cellColor(28), areaColor);         // column 1 and box 4
    QCOMPARE(cellColor(42), areaColor);         // box 5
    QCOMPARE(cellColor(73), areaColor);         // column 1 wins over the duplicate mark
    QCOMPARE(cellColor(76), hit);               // the duplicated 7
    QCOMPARE(cellColor(80), QColor(Qt::white)); // a zero cell, ColorBlank
    QCOMPARE(cellColor(62), QColor(Qt::white)); // an open cell where 4 may go
    QCOMPARE(mainControl<QLineEdit>("Text9")->text(),
             QStringLiteral("この数字は、現在2個決定されています。"));
    QCOMPARE(mainControl<QLineEdit>("Text10")->text(),
             QStringLiteral("完了した数字は、現在0個です。"));
    QCOMPARE(mainControl<QLineEdit>("Text2(0)")->text(), QStringLiteral("1"));
    QCOMPARE(mainControl<QLineEdit>("Text2(1)")->text(), QStringLiteral("33"));
    QCOMPARE(mainControl<QLineEdit>("Text2(2)")->text(), QStringLiteral("*"));
    QVERIFY(mainControl<QRadioButton>("SUUJI1(4)")->isChecked());

    // Step 4: a click on an empty white cell places a 4.
    QTest::mouseClick(m_owner->mainWindow().cellBox(CellIndex(62)), Qt::LeftButton);
    QCOMPARE(m_owner->mainWindow().cellBox(CellIndex(62))->text(), QStringLiteral("4"));
    QCOMPARE(mainControl<QLineEdit>("txtMemo01")->text(), QStringLiteral("前の数字 = 空白"));
}

void TestOptions::lettersAreReportedAndNothingChanges()
{
    BoardModel &model = m_owner->model();
    model.setJudgementButtonsVisible(true);
    fixture::setCells(model, {{5, "x"}, {7, "4"}, {60, "ab"}});
    QTest::mouseClick(mainControl<QPushButton>("btnSuujiHantei(4)"), Qt::LeftButton);
    QCOMPARE(m_program->messages.shown,
             QStringList({QStringLiteral("数字以外がはいりました。修正してください。<x>"),
                          QStringLiteral("数字以外がはいりました。修正してください。<ab>")}));
    QCOMPARE(cellColor(7), toQColor(fixture::designColorOf(7)));
    QCOMPARE(mainControl<QLineEdit>("Text2(0)")->text(), QStringLiteral(" "));
    QVERIFY(!mainControl<QRadioButton>("SUUJI1(4)")->isChecked());
}

QTEST_MAIN(TestOptions)
#include "test_options.moc"
