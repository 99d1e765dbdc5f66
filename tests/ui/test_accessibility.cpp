// What a screen reader hears, read through Qt's accessibility interfaces: the
// name of every control the Tab key reaches, the cells' row, column and text,
// and which controls lie beyond the client area and so are not showing.
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace sorabel;

namespace {

QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

QString nameOf(QWidget *widget)
{
    return accessible(widget)->text(QAccessible::Name);
}

// The client area's children that lie wholly outside it, by their geometry.
bool outside(QWidget *control, QWidget *client)
{
    const QRect r = control->geometry();
    return r.left() >= client->width() || r.top() >= client->height() || r.right() < 0 ||
           r.bottom() < 0;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cellsSayRowColumnAndText();
    void namedControls_data();
    void namedControls();
    void everyTabStopIsNamedOnce_data();
    void everyTabStopIsNamedOnce();
    void beyondTheClientAreaIsNotShowing_data();
    void beyondTheClientAreaIsNotShowing();
    void controlsBeyondKeepTheirKind();
    void shownJudgementButtonsAreShowing();

private:
    QWidget *mainControl(const QString &name)
    {
        return fixture::control(&m_owner->mainWindow(), name);
    }
    QWidget *windowNamed(const QString &window)
    {
        if (window == QStringLiteral("options")) {
            m_owner->mainWindow().findChild<QAction *>(QStringLiteral("OPT_INF"))->trigger();
            QWidget *options = m_owner->optionsWindow();
            if (!QTest::qWaitForWindowExposed(options))
                qWarning("options window not exposed");
            return options;
        }
        if (window == QStringLiteral("about")) {
            m_owner->mainWindow().findChild<QAction *>(QStringLiteral("mnuVolAbout"))->trigger();
            QWidget *about = m_owner->aboutWindow();
            if (!QTest::qWaitForWindowExposed(about))
                qWarning("About window not exposed");
            return about;
        }
        if (window == QStringLiteral("collection")) {
            QTest::mouseClick(mainControl(QStringLiteral("Command21")), Qt::LeftButton);
            QWidget *collection = m_owner->collectionWindow();
            if (!QTest::qWaitForWindowExposed(collection))
                qWarning("collection window not exposed");
            return collection;
        }
        return &m_owner->mainWindow();
    }
    QWidget *clientOf(QWidget *window)
    {
        auto *main = qobject_cast<frmSorabel *>(window);
        return main ? main->centralWidget() : window;
    }

    std::unique_ptr<fixture::ShownProgram> m_program;
    FormOwner *m_owner = nullptr;
};

void TestAccessibility::init()
{
    m_program = std::make_unique<fixture::ShownProgram>();
    m_owner = &m_program->owner;
    QVERIFY(m_program->exposed());
}

void TestAccessibility::cleanup()
{
    m_owner = nullptr;
    m_program.reset();
}

void TestAccessibility::cellsSayRowColumnAndText()
{
    BoardModel &model = m_owner->model();
    model.setCellText(CellIndex(3), QStringLiteral("7"));
    model.setCellText(CellIndex(80), QStringLiteral("５"));
    for (int i = 0; i < 81; ++i) {
        QAccessibleInterface *cell = accessible(m_owner->mainWindow().cellBox(i));
        QCOMPARE(cell->role(), QAccessible::EditableText);
        QCOMPARE(cell->text(QAccessible::Name),
                 QStringLiteral("%1行%2列").arg(i / 9 + 1).arg(i % 9 + 1));
        QCOMPARE(cell->text(QAccessible::Value), model.cellText(i));
        QVERIFY(!cell->state().offscreen);
        QVERIFY(!cell->state().invisible);
    }
    // Cell 3 is row 1, column 3.
    QCOMPARE(nameOf(m_owner->mainWindow().cellBox(2)), QStringLiteral("1行3列"));
    QCOMPARE(accessible(m_owner->mainWindow().cellBox(2))->text(QAccessible::Value),
             QStringLiteral("7"));
    QCOMPARE(accessible(m_owner->mainWindow().cellBox(0))->text(QAccessible::Value), BlankMark);
    QCOMPARE(nameOf(m_owner->mainWindow().cellBox(79)), QStringLiteral("9行8列"));
    QCOMPARE(accessible(m_owner->mainWindow().cellBox(79))->text(QAccessible::Value),
             QStringLiteral("５"));

    // Typing is heard too: the value follows the cell.
    QWidget *cell = m_owner->mainWindow().cellBox(40);
    cell->setFocus();
    QTest::keyClicks(cell, QStringLiteral("9"));
    QCOMPARE(accessible(cell)->text(QAccessible::Value), model.cellText(40));
}

void TestAccessibility::namedControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const QString main = QStringLiteral("main");
    const QString options = QStringLiteral("options");
    const int button = QAccessible::Button;
    const int check = QAccessible::CheckBox;
    const int radio = QAccessible::RadioButton;
    const int edit = QAccessible::EditableText;
    const int combo = QAccessible::ComboBox;

    for (int d = 1; d <= 9; ++d) {
        QTest::addRow("digit option %d", d)
            << main << QStringLiteral("SUUJI1(%1)").arg(d) << QString::number(d) << radio;
        QTest::addRow("judgement %d", d) << main << QStringLiteral("btnSuujiHantei(%1)").arg(d)
                                         << QStringLiteral("%1の判定").arg(d) << button;
        QTest::addRow("completion %d", d) << main << QStringLiteral("Check1(%1)").arg(d)
                                          << QStringLiteral("%1の完了").arg(d) << check;
    }
    QTest::newRow("blank option") << main << "SUUJI1(0)"
                                  << "空白" << radio;
    QTest::newRow("count") << main << "Setting"
                           << "入力済みのマスの数" << edit;
    QTest::newRow("difficulty") << main << "TB_NUN"
                                << "難易度" << edit;
    QTest::newRow("description") << main << "txtMondaiMemo"
                                 << "問題の説明" << edit;
    QTest::newRow("quit") << main << "Command22"
                          << "終　了" << button;
    QTest::newRow("collection") << main << "Command21"
                                << "問題集" << button;
    QTest::newRow("all clear") << main << "btnAllClear"
                               << "ｵｰﾙｸﾘｱ" << button;
    // Beyond the client area.
    QTest::newRow("print") << main << "btn99PRINT"
                           << "印　刷" << button;
    QTest::newRow("clear digits") << main << "btnSpace"
                                  << "数字のクリア" << button;
    QTest::newRow("last digit") << main << "btnNO_NUM_OK"
                                << "最終数字" << button;
    QTest::newRow("sum all") << main << "Command33"
                             << "和　45" << button;
    QTest::newRow("areas") << main << "Command41(1)"
                           << "縦横領域" << button;
    QTest::newRow("count box") << main << "HanteiNUM"
                               << "回数" << edit;
    QTest::newRow("row sum") << main << "Text4(0)"
                             << "1行の和" << edit;
    QTest::newRow("column sum") << main << "Text5(8)"
                                << "9列の和" << edit;
    QTest::newRow("box sum") << main << "Text8(8)"
                             << "ブロックIの和" << edit;
    QTest::newRow("row command") << main << "Command10"
                                 << "1行の和を求める" << button;
    QTest::newRow("box command") << main << "Command23"
                                 << "ブロックAの和を求める" << button;
    QTest::newRow("main diagonal") << main << "Text7"
                                   << "左上から右下への斜めの和" << edit;
    QTest::newRow("anti-diagonal") << main << "Command32"
                                   << "右上から左下への斜めの和を求める" << button;
    QTest::newRow("hit slot") << main << "Text2(14)"
                              << "メモ欄15" << edit;
    QTest::newRow("digit status") << main << "Text9"
                                  << "1個の数字のチェック状況" << edit;
    QTest::newRow("completion status") << main << "Text10"
                                       << "9個の数字の判定完了状況" << edit;
    QTest::newRow("memo") << main << "txtMemo01"
                          << "メモ帳" << edit;

    QTest::newRow("judgement box") << options << "Check2"
                                   << "数字判定" << check;
    QTest::newRow("done") << options << "Command1"
                          << "設定終了" << button;
    QTest::newRow("diagonal box") << options << "Check1"
                                  << "斜め有効" << check;
    QTest::newRow("hit colour") << options << "icIro(0)"
                                << "該当数字の色" << combo;
    QTest::newRow("area colour") << options << "icIro(1)"
                                 << "影響を受ける領域の色" << combo;
    QTest::newRow("blank colour") << options << "icIro(2)"
                                  << "空白の色" << combo;
    QTest::newRow("error colour") << options << "icIro(3)"
                                  << "エラーの色" << combo;

    const QString about = QStringLiteral("about");
    QTest::newRow("about icon") << about << "picIcon"
                                << "ソラベルのアイコン" << int(QAccessible::Graphic);
    QTest::newRow("about OK") << about << "cmdOK"
                              << "OK" << button;
    QTest::newRow("system information") << about << "cmdSysInfo"
                                        << "ｼｽﾃﾑ情報(S)..." << button;

    const QString collection = QStringLiteral("collection");
    QTest::newRow("choose file") << collection << "btnOPNFile"
                                 << "問題集ファイルの選択" << button;
    QTest::newRow("file name") << collection << "Text2"
                               << "ファイル名：" << edit;
    QTest::newRow("problem number") << collection << "Text1"
                                    << "問題番号" << edit;
    QTest::newRow("number scroll bar") << collection << "VScroll1"
                                       << "問題番号を増減する" << int(QAccessible::ScrollBar);
    QTest::newRow("next number") << collection << "Text3"
                                 << "追加問題番号" << edit;
    QTest::newRow("read") << collection << "Command1"
                          << "読み込み" << button;
    QTest::newRow("write") << collection << "Command2"
                           << "書き込み" << button;
    QTest::newRow("back") << collection << "Command3"
                          << "戻る" << button;
}

void TestAccessibility::namedControls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QAccessibleInterface *iface = accessible(fixture::control(windowNamed(window), control));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
}

void TestAccessibility::everyTabStopIsNamedOnce_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("options window") << QStringLiteral("options");
    QTest::newRow("About window") << QStringLiteral("about");
    QTest::newRow("collection window") << QStringLiteral("collection");
}

void TestAccessibility::everyTabStopIsNamedOnce()
{
    QFETCH(QString, window);
    // The judgement buttons and the areas command take focus once shown.
    m_owner->model().setJudgementButtonsVisible(true);
    QWidget *top = windowNamed(window);
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));

    // Round the whole Tab chain, as a screen-reader user would.
    QWidget *first = top->nextInFocusChain();
    while (!(first->focusPolicy() & Qt::TabFocus) || !first->isVisible())
        first = first->nextInFocusChain();
    first->setFocus(Qt::TabFocusReason);
    QHash<QString, QString> named; // name -> control
    int stops = 0;
    do {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QAccessibleInterface *iface = accessible(focused);
        QVERIFY(iface->state().focused);
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(focused->objectName()));
        QVERIFY2(!named.contains(name), qPrintable(name + QStringLiteral(": ") + named.value(name) +
                                                   QStringLiteral(", ") + focused->objectName()));
        named.insert(name, focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY(++stops < 300);
    } while (QApplication::focusWidget() != first);
    // 81 cells and the tools; the options window has its six controls, the
    // About window its two buttons, the collection window its eight controls.
    const int least = window == QStringLiteral("main")         ? 81 + 40
                      : window == QStringLiteral("options")    ? 6
                      : window == QStringLiteral("collection") ? 8
                                                               : 2;
    QVERIFY(stops >= least);
}

void TestAccessibility::beyondTheClientAreaIsNotShowing_data()
{
    everyTabStopIsNamedOnce_data();
}

void TestAccessibility::beyondTheClientAreaIsNotShowing()
{
    QFETCH(QString, window);
    QWidget *client = clientOf(windowNamed(window));
    int beyond = 0;
    for (QWidget *control : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool expected = outside(control, client);
        beyond += expected;
        QVERIFY2(accessible(control)->state().offscreen == expected,
                 qPrintable(control->objectName()));
    }
    // main: the tool area; options: "斜め有効" and the last two pickers with
    // their labels; the About and collection windows show all they have.
    const int expected = window == QStringLiteral("main")      ? 90
                         : window == QStringLiteral("options") ? 5
                                                               : 0;
    const bool whole = window == QStringLiteral("about") || window == QStringLiteral("collection");
    QVERIFY(whole ? beyond == 0 : beyond >= expected);
}

void TestAccessibility::controlsBeyondKeepTheirKind()
{
    BoardModel &model = m_owner->model();
    // A text box: its text is its value and can be read piece by piece.
    QAccessibleInterface *status = accessible(mainControl(QStringLiteral("Text9")));
    QCOMPARE(status->role(), QAccessible::EditableText);
    QCOMPARE(status->text(QAccessible::Value), model.text(Field::Text9));
    QAccessibleTextInterface *text = status->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), int(model.text(Field::Text9).size()));
    QCOMPARE(text->text(0, 3), model.text(Field::Text9).left(3));
    QVERIFY(status->state().editable);

    // A command: pressing it through its action runs it ("和　45" adds up row 1).
    model.setCellText(0, QStringLiteral("4"));
    QAccessibleInterface *sumAll = accessible(mainControl(QStringLiteral("Command33")));
    QVERIFY(sumAll->state().offscreen);
    QAccessibleActionInterface *actions = sumAll->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(model.sumBox(rowUnitIndex(1)).text, QStringLiteral("4"));
    QCOMPARE(accessible(mainControl(QStringLiteral("Text4(0)")))->text(QAccessible::Value),
             QStringLiteral("4"));

    // The hidden sum commands are not showing and not visible either.
    QAccessible::State hidden = accessible(mainControl(QStringLiteral("Command10")))->state();
    QVERIFY(hidden.offscreen);
    QVERIFY(hidden.invisible);

    // The options window's "斜め有効": a check box that says whether it is ticked.
    QWidget *options = windowNamed(QStringLiteral("options"));
    auto *diagonal = fixture::control<QCheckBox>(options, QStringLiteral("Check1"));
    QAccessibleInterface *box = accessible(diagonal);
    QVERIFY(box->state().checkable);
    QVERIFY(!box->state().checked);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(diagonal->isChecked());
    QVERIFY(box->state().checked);
    QVERIFY(model.diagonalMode());

    // A picker beyond the client area says the colour picked.
    auto *picker = fixture::control<QComboBox>(options, QStringLiteral("icIro(2)"));
    QCOMPARE(accessible(picker)->text(QAccessible::Value), QString());
    picker->setCurrentIndex(2);
    QCOMPARE(accessible(picker)->text(QAccessible::Value), QStringLiteral("黄色"));
}

void TestAccessibility::shownJudgementButtonsAreShowing()
{
    QAccessibleInterface *judge = accessible(mainControl(QStringLiteral("btnSuujiHantei(4)")));
    QVERIFY(judge->state().invisible);
    m_owner->model().setJudgementButtonsVisible(true);
    QVERIFY(!judge->state().invisible);
    QVERIFY(!judge->state().offscreen);
    m_owner->model().setCellText(0, QStringLiteral("4"));
    // Pressing it through its action judges the digit (the press is animated).
    judge->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(m_owner->model().selectedOption(), 4);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
