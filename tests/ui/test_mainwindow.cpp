// The main window end to end: its controls at start-up, cell entry with every
// mouse button, typing, keyboard reach of the tools beyond the visible area,
// the clearing buttons and closing.
#include "board/grid.h"
#include "board/readings.h"
#include "designcolors.h"
#include "options/optionswindow.h"
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace sorabel;

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUpControls();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();

    void entryByAnyButton_data();
    void entryByAnyButton();
    void middleButtonNeverPastes();
    void readOnlyCellRefusesTypingButTakesClicks();
    void typingUpdatesModelOnly();

    void tabReachesToolsBeyondTheClientArea();
    void toolCommandsFromTheKeyboard_data();
    void toolCommandsFromTheKeyboard();
    void allClearButton();
    void colorButtonWhitensStartUpPattern();
    void quitClosesEveryWindow();
    void optionsMenuShowsDiagonalMode();

private:
    template <typename T = QWidget> T *control(const QString &name)
    {
        return fixture::control<T>(&m_owner->mainWindow(), name);
    }
    frmSorabel *window() { return &m_owner->mainWindow(); }
    std::unique_ptr<fixture::ShownProgram> m_program;
    FormOwner *m_owner = nullptr;
};

void TestMainWindow::init()
{
    m_program = std::make_unique<fixture::ShownProgram>();
    m_owner = &m_program->owner;
    QVERIFY(m_program->exposed());
}

void TestMainWindow::cleanup()
{
    m_owner = nullptr;
    m_program.reset();
}

void TestMainWindow::startUpControls()
{
    frmSorabel &window = m_owner->mainWindow();
    QCOMPARE(window.windowTitle(), QStringLiteral("ソラベル"));
    QCOMPARE(control<QLineEdit>("Setting")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLabel>("Label19")->text(), QStringLiteral("/81"));
    QCOMPARE(control<QLineEdit>("TB_NUN")->text(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>("txtMondaiMemo")->text(), QStringLiteral("問題の説明"));
    QCOMPARE(control<QPushButton>("Command22")->text(), QStringLiteral("終　了"));
    QCOMPARE(control<QPushButton>("Command21")->text(), QStringLiteral("問題集"));
    QCOMPARE(control<QLabel>("lblMondaiFile")->text(), QStringLiteral("問題集ファイル名"));
    for (int i = 0; i < 81; ++i) {
        CellEdit *cell = window.cellBox(i);
        QCOMPARE(cell->objectName(), QStringLiteral("Text1(%1)").arg(i));
        QCOMPARE(cell->text(), BlankMark);
        QCOMPARE(cell->palette().color(QPalette::Base), toQColor(fixture::designColorOf(i + 1)));
    }
    for (int d = 0; d <= 9; ++d)
        QVERIFY(!control<QRadioButton>(QStringLiteral("SUUJI1(%1)").arg(d))->isChecked());
    for (int d = 1; d <= 9; ++d) {
        QVERIFY(!control<QCheckBox>(QStringLiteral("Check1(%1)").arg(d))->isChecked());
        QVERIFY(control(QStringLiteral("btnSuujiHantei(%1)").arg(d))->isHidden());
    }
    const QStringList hidden = {"Command41(1)", "Command19", "Command32", "Text6",    "Text7",
                                "Command1",     "Command18", "Command23", "Command31"};
    for (const QString &name : hidden)
        QVERIFY2(control(name)->isHidden(), qPrintable(name));
    const QStringList shown = {"btn99PRINT", "Command33", "Command35", "btnNO_NUM_OK", "Text2(14)",
                               "txtMemo01",  "Text9",     "Text10",    "HanteiNUM",    "Text4(0)"};
    for (const QString &name : shown)
        QVERIFY2(!control(name)->isHidden(), qPrintable(name));
    QCOMPARE(control<QLineEdit>("Text9")->text(), QStringLiteral("１個の数字のチェック状況表示"));
    QCOMPARE(control<QLineEdit>("Text8(8)")->text(), QStringLiteral("I"));

    const QList<QAction *> menu = window.menuBar()->actions();
    QStringList titles;
    for (const QAction *action : menu)
        titles.append(action->text());
    QCOMPARE(titles, QStringList({"オプション(&O)", "バージョン情報(&V)", "新しい問題(&N)",
                                  "候補(&K)", "印刷(&P)"}));
    QCOMPARE(window.centralWidget()->size(), QSize(457, 407));
    // The bar keeps its titles on one line at the window's width, none of
    // them moved behind the bar's extension button.
    int left = -1;
    for (QAction *action : menu) {
        const QRect place = window.menuBar()->actionGeometry(action);
        QVERIFY2(place.isValid() && place.left() > left &&
                     place.top() == window.menuBar()->actionGeometry(menu.first()).top() &&
                     place.right() < window.width(),
                 qPrintable(action->text()));
        left = place.left();
    }
}

void TestMainWindow::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Twips divided by 15, edges rounded.
    QTest::newRow("first cell") << "Text1(0)" << QRect(56, 96, 33, 33);
    QTest::newRow("wide cell") << "Text1(56)" << QRect(120, 304, 33, 33);
    QTest::newRow("last cell") << "Text1(80)" << QRect(328, 368, 33, 33);
    QTest::newRow("all clear") << "btnAllClear" << QRect(372, 384, 83, 23);
    QTest::newRow("print, beyond the right edge") << "btn99PRINT" << QRect(466, 60, 67, 23);
    QTest::newRow("memo, below the bottom") << "txtMemo01" << QRect(131, 431, 194, 28);
}

void TestMainWindow::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(control(name)->geometry(), geometry);
}

void TestMainWindow::entryByAnyButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
    QTest::newRow("left with shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("right with control")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestMainWindow::entryByAnyButton()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    CellEdit *cell = m_owner->mainWindow().cellBox(30);

    // Nothing selected: a click blanks.
    m_owner->model().setCellText(30, QStringLiteral("6"));
    QTest::mouseClick(cell, button, modifiers, QPoint(5, 5));
    QCOMPARE(cell->text(), BlankMark);
    QCOMPARE(control<QLineEdit>("txtMemo01")->text(), QStringLiteral("前の数字 = 6"));

    // A picked digit is entered where the cell is pressed.
    QTest::mouseClick(control<QRadioButton>("SUUJI1(3)"), Qt::LeftButton);
    QCOMPARE(m_owner->model().selectedOption(), 3);
    QTest::mouseClick(cell, button, modifiers, QPoint(28, 28));
    QCOMPARE(cell->text(), QStringLiteral("3"));
    QCOMPARE(m_owner->model().cellText(30), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>("txtMemo01")->text(), QStringLiteral("前の数字 = 空白"));
    QCOMPARE(cell->contextMenuPolicy(), Qt::NoContextMenu);
}

void TestMainWindow::middleButtonNeverPastes()
{
    // Only a platform with a selection clipboard pastes on a middle click:
    // ctest runs this under Xvfb as well (test_mainwindow_x11).
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("no selection clipboard on this platform (test_mainwindow_x11 runs it under X)");
    clipboard->setText(QStringLiteral("777"), QClipboard::Selection);
    clipboard->setText(QStringLiteral("888"), QClipboard::Clipboard);
    QTest::mouseClick(control<QRadioButton>("SUUJI1(5)"), Qt::LeftButton);
    CellEdit *cell = m_owner->mainWindow().cellBox(0);
    QTest::mouseClick(cell, Qt::MiddleButton);
    QCOMPARE(cell->text(), QStringLiteral("5"));
    QCOMPARE(m_owner->model().cellText(0), QStringLiteral("5"));
    // Nor does a click entry, which leaves its text selected, take the
    // user's selection from them.
    QTest::mouseClick(m_owner->mainWindow().cellBox(1), Qt::LeftButton);
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("777"));
}

void TestMainWindow::readOnlyCellRefusesTypingButTakesClicks()
{
    BoardModel &model = m_owner->model();
    model.setCellText(12, QStringLiteral("5 "));
    model.setCellReadOnly(12, true);
    CellEdit *cell = m_owner->mainWindow().cellBox(12);
    QVERIFY(cell->isReadOnly());
    cell->setFocus();
    QTest::keyClicks(cell, QStringLiteral("9"));
    QTest::keyClick(cell, Qt::Key_Backspace);
    QCOMPARE(model.cellText(12), QStringLiteral("5 "));

    QTest::mouseClick(control<QRadioButton>("SUUJI1(2)"), Qt::LeftButton);
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(model.cellText(12), QStringLiteral("2"));
    QVERIFY(cell->isReadOnly());
    QTest::keyClicks(cell, QStringLiteral("4"));
    QCOMPARE(model.cellText(12), QStringLiteral("2"));
}

void TestMainWindow::typingUpdatesModelOnly()
{
    BoardModel &model = m_owner->model();
    CellEdit *cell = m_owner->mainWindow().cellBox(40);
    QTest::mouseClick(cell, Qt::LeftButton); // nothing selected: enters BlankMark
    cell->selectAll();
    // A full-width digit, as committed by a Japanese input method.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("７"));
    QApplication::sendEvent(cell, &commit);
    QCOMPARE(model.cellText(40), QStringLiteral("７"));
    QCOMPARE(model.text(Field::Setting), QStringLiteral("0"));
    QCOMPARE(model.cell(40).color, fixture::designColorOf(41));
}

void TestMainWindow::tabReachesToolsBeyondTheClientArea()
{
    frmSorabel &window = m_owner->mainWindow();
    window.activateWindow();
    QVERIFY(fixture::waitForFocus(&window));
    control("Command22")->setFocus();
    QStringList reached;
    for (int i = 0; i < 300 && !reached.contains("btn99PRINT"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    QVERIFY(reached.contains("btn99PRINT"));

    // Space on the focused "ｵｰﾙｸﾘｱ"-like tool runs it: "数字" clears the digits.
    m_owner->model().setCellText(0, QStringLiteral("4"));
    for (int i = 0; i < 300 && QApplication::focusWidget()->objectName() != "btnSpace"; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnSpace"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(m_owner->model().cellText(0), BlankMark);
}

void TestMainWindow::toolCommandsFromTheKeyboard_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("和　45") << "Command33";
    QTest::newRow("同じ数字") << "Command35";
    QTest::newRow("最終数字") << "btnNO_NUM_OK";
}

void TestMainWindow::toolCommandsFromTheKeyboard()
{
    QFETCH(QString, command);
    BoardModel &model = m_owner->model();
    // Row 1 holds 1..8 with cell 9 open; a second 5 stands in column 5.
    for (int c = 1; c <= 8; ++c)
        model.setCellText(c - 1, QString::number(c));
    model.setCellText(CellIndex(14), QStringLiteral("5 "));

    frmSorabel &window = m_owner->mainWindow();
    window.activateWindow();
    QVERIFY(fixture::waitForFocus(&window));
    control("Command22")->setFocus();
    for (int i = 0; i < 300 && QApplication::focusWidget()->objectName() != command; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), command);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    const QColor red(255, 0, 0);
    const QColor white(Qt::white);
    if (command == "Command33") {
        QCOMPARE(control<QLineEdit>("Text4(0)")->text(), QStringLiteral("36"));
        QCOMPARE(control<QLineEdit>("Text5(4)")->text(), QStringLiteral("10"));
        QCOMPARE(control<QLineEdit>("Text8(1)")->text(), QStringLiteral("20"));
        QCOMPARE(control<QLineEdit>("Setting")->text(), QStringLiteral("9"));
        QCOMPARE(window.cellBox(0)->palette().color(QPalette::Base),
                 toQColor(fixture::designColorOf(1)));
    } else if (command == "Command35") {
        QCOMPARE(window.cellBox(4)->palette().color(QPalette::Base), red);
        QCOMPARE(window.cellBox(13)->palette().color(QPalette::Base), red);
        QCOMPARE(window.cellBox(0)->palette().color(QPalette::Base), white);
    } else {
        QCOMPARE(window.cellBox(8)->text(), QStringLiteral("9"));
        QCOMPARE(window.cellBox(8)->palette().color(QPalette::Base), red);
        QCOMPARE(window.cellBox(0)->palette().color(QPalette::Base), white);
        QCOMPARE(control<QLineEdit>("Setting")->text(), QStringLiteral("0"));
    }
}

void TestMainWindow::allClearButton()
{
    BoardModel &model = m_owner->model();
    model.setCellText(3, QStringLiteral("9"));
    model.setCompletion(2, true);
    model.setText(Field::TB_NUN, QStringLiteral("5 "));
    QTest::mouseClick(control<QRadioButton>("SUUJI1(6)"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("btnAllClear"), Qt::LeftButton);
    QCOMPARE(window()->cellBox(3)->text(), BlankMark);
    QVERIFY(!control<QCheckBox>("Check1(2)")->isChecked());
    QCOMPARE(control<QLineEdit>("TB_NUN")->text(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>("txtMemo01")->text(), QString());
    QVERIFY(control<QRadioButton>("SUUJI1(6)")->isChecked());
    QCOMPARE(window()->cellBox(3)->palette().color(QPalette::Base), QColor(Qt::white));
}

void TestMainWindow::colorButtonWhitensStartUpPattern()
{
    QTest::mouseClick(control<QPushButton>("btnColor"), Qt::LeftButton);
    for (int i = 0; i < 81; ++i)
        QCOMPARE(window()->cellBox(i)->palette().color(QPalette::Base), QColor(Qt::white));
    // "ﾁｪｯｸ欄" unticks boxes ticked by hand.
    QTest::mouseClick(control<QCheckBox>("Check1(5)"), Qt::LeftButton);
    QVERIFY(m_owner->model().completion(5));
    QTest::mouseClick(control<QPushButton>("btnCheck"), Qt::LeftButton);
    QVERIFY(!control<QCheckBox>("Check1(5)")->isChecked());
    QVERIFY(!m_owner->model().completion(5));
}

void TestMainWindow::quitClosesEveryWindow()
{
    ShowOptionsWindow(m_owner->model());
    QPointer<frmOption01> options = m_owner->optionsWindow();
    QVERIFY(options && options->isVisible());
    QTest::mouseClick(control<QPushButton>("Command22"), Qt::LeftButton);
    QVERIFY(!m_owner->mainWindow().isVisible());
    QVERIFY(!m_owner->model().optionsWindow().loaded);
    QTRY_VERIFY(options.isNull());
}

void TestMainWindow::optionsMenuShowsDiagonalMode()
{
    m_owner->model().setDiagonalMode(true);
    QAction *menu = m_owner->mainWindow().findChild<QAction *>("OPT_INF");
    QVERIFY(menu);
    menu->trigger();
    frmOption01 *options = m_owner->optionsWindow();
    QVERIFY(options && options->isVisible());
    QVERIFY(fixture::control<QCheckBox>(options, "Check1")->isChecked());
    QVERIFY(!control("Text7")->isHidden());
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
