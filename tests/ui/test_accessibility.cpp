// What a screen reader hears, read through Qt's accessibility interfaces: the
// role and name of every window, the name of every control the Tab key
// reaches, the cells' row, column and text, and which label describes which
// control, so that each phrase is read once.
#include "accessiblewindows.h"
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "ui/celledit.h"

#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

using namespace sorabel;
using fixture::accessible;
using fixture::nameOf;

namespace {

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

bool relates(const Relations &relations, QWidget *to)
{
    for (const auto &relation : relations)
        if (relation.first->object() == to)
            return true;
    return false;
}

} // namespace

class TestAccessibility : public QObject, fixture::AccessibleWindows
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowsAreWindowsOrDialogs_data();
    void windowsAreWindowsOrDialogs();
    void cellsSayRowColumnAndText();
    void namedControls_data();
    void namedControls();
    void everyTabStopIsNamedOnce_data();
    void everyTabStopIsNamedOnce();
    void labelsDescribeTheirControl_data();
    void labelsDescribeTheirControl();
    void digitsAreReadOnce();
    void digitOptionsAreOneGroup();
    void problemNumberSaysWhatItShows();
};

void TestAccessibility::init()
{
    QVERIFY(start());
}

void TestAccessibility::cleanup()
{
    stop();
}

void TestAccessibility::cellsSayRowColumnAndText()
{
    BoardModel &model = m_owner->model();
    model.setCellText(CellIndex(3), QStringLiteral("7"));
    model.setCellText(CellIndex(80), QStringLiteral("５"));
    for (int i = 0; i < 81; ++i) {
        QAccessibleInterface *cell = accessible(m_owner->mainWindow().cellBox(i));
        QCOMPARE(cell->role(), QAccessible::EditableText);
        // What it holds first, then where it stands.
        const QString content = i == 2    ? QStringLiteral("7")
                                : i == 79 ? QStringLiteral("５")
                                          : QStringLiteral("空");
        QCOMPARE(cell->text(QAccessible::Name),
                 QStringLiteral("%3、%1行%2列").arg(i / 9 + 1).arg(i % 9 + 1).arg(content));
        QCOMPARE(cell->text(QAccessible::Value), model.cellText(i));
        QVERIFY(!cell->state().offscreen);
        QVERIFY(!cell->state().invisible);
    }
    // Cell 3 is row 1, column 3.
    QCOMPARE(nameOf(m_owner->mainWindow().cellBox(2)), QStringLiteral("7、1行3列"));
    QCOMPARE(accessible(m_owner->mainWindow().cellBox(2))->text(QAccessible::Value),
             QStringLiteral("7"));
    QCOMPARE(accessible(m_owner->mainWindow().cellBox(0))->text(QAccessible::Value), BlankMark);
    QCOMPARE(nameOf(m_owner->mainWindow().cellBox(79)), QStringLiteral("５、9行8列"));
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
    QTest::newRow("problem number label") << main << "lblMondaiNum"
                                          << "問題番号" << int(QAccessible::StaticText);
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
                              << "判定した数字のマス番号15" << edit;
    QTest::newRow("unused box") << main << "Text12"
                                << "使われていない欄2" << edit;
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
                                    << "問題番号を指定して" << edit;
    QTest::newRow("number scroll bar") << collection << "VScroll1"
                                       << "問題番号を増減する" << int(QAccessible::ScrollBar);
    QTest::newRow("next number") << collection << "Text3"
                                 << "追加問題番号で" << edit;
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
    fixture::addWindowRows();
}

void TestAccessibility::everyTabStopIsNamedOnce()
{
    QFETCH(QString, window);
    // The judgement buttons and the areas command take focus once shown.
    m_owner->model().setJudgementButtonsVisible(true);
    QWidget *top = windowNamed(window);
    top->activateWindow();
    QVERIFY(fixture::waitForFocus(top));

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

void TestAccessibility::windowsAreWindowsOrDialogs_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << "main" << int(QAccessible::Window) << "ソラベル";
    QTest::newRow("options window")
        << "options" << int(QAccessible::Window) << "ソラベルオプション";
    QTest::newRow("About window") << "about" << int(QAccessible::Dialog) << "ソラベルのﾊﾞｰｼﾞｮﾝ情報";
    QTest::newRow("collection window")
        << "collection" << int(QAccessible::Window) << "ソラベル問題集";
}

void TestAccessibility::windowsAreWindowsOrDialogs()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface *top = accessible(windowNamed(window));
    QCOMPARE(int(top->role()), role);
    QCOMPARE(top->text(QAccessible::Name), name);
    // A window of the program, under the application, with its controls.
    QCOMPARE(top->parent()->role(), QAccessible::Application);
    QVERIFY(top->childCount() > 0);
}

void TestAccessibility::labelsDescribeTheirControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
    const QString main = QStringLiteral("main");
    QTest::newRow("difficulty") << main << "Label25"
                                << "TB_NUN";
    QTest::newRow("problem number") << main << "Label1"
                                    << "lblMondaiNum";
    QTest::newRow("count, beyond") << main << "Label26"
                                   << "HanteiNUM";
    QTest::newRow("memo, beyond") << main << "Label24"
                                  << "txtMemo01";
    const QString options = QStringLiteral("options");
    QTest::newRow("hit colour") << options << "label1"
                                << "icIro(0)";
    QTest::newRow("error colour, beyond") << options << "Label4"
                                          << "icIro(3)";
    const QString collection = QStringLiteral("collection");
    QTest::newRow("file name") << collection << "Label2"
                               << "Text2";
    QTest::newRow("number, before") << collection << "Label1"
                                    << "Text1";
    QTest::newRow("number, after") << collection << "Label3"
                                   << "Text1";
    QTest::newRow("next number, before") << collection << "label4"
                                         << "Text3";
    QTest::newRow("next number, after") << collection << "Label5"
                                        << "Text3";
}

void TestAccessibility::labelsDescribeTheirControl()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, control);
    QWidget *top = windowNamed(window);
    QWidget *labelWidget = fixture::control(top, label);
    QWidget *described = fixture::control(top, control);
    QVERIFY(relates(accessible(labelWidget)->relations(QAccessible::Labelled), described));
    QVERIFY(relates(accessible(described)->relations(QAccessible::Label), labelWidget));
    // The control's name says the label's words (a field's without the colon).
    QVERIFY(nameOf(described).contains(nameOf(labelWidget).remove(QChar(u'：'))));
}

void TestAccessibility::digitsAreReadOnce()
{
    // A label that labels a control is read as part of it; every other
    // control of the client area is read on its own. Each digit of the
    // selector is heard once, as the name of its option.
    QWidget *client = clientOf(windowNamed(QStringLiteral("main")));
    QStringList heard;
    for (QWidget *control : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *iface = accessible(control);
        if (!control->isVisible() || !iface->relations(QAccessible::Labelled).isEmpty())
            continue;
        heard.append(iface->text(QAccessible::Name));
    }
    for (int d = 1; d <= 9; ++d)
        QCOMPARE(heard.count(QString::number(d)), 1);
    QCOMPARE(heard.count(QStringLiteral("空白")), 1);
    QCOMPARE(heard.count(QStringLiteral("問題番号")), 1);
}

void TestAccessibility::digitOptionsAreOneGroup()
{
    // Each option is named by the digit beside it, which labels it; a screen
    // reader reads the option's label relation as its group's label, so that
    // names "数字" and not the digit again.
    QWidget *main = windowNamed(QStringLiteral("main"));
    QWidget *group = fixture::control(main, QStringLiteral("Label22"));
    for (int d = 0; d <= 9; ++d) {
        QWidget *option = fixture::control(main, QStringLiteral("SUUJI1(%1)").arg(d));
        QWidget *digit =
            fixture::control(main, QStringLiteral("Label20(%1)").arg(d == 0 ? 9 : d - 1));
        QAccessibleInterface *iface = accessible(option);
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QCOMPARE(iface->text(QAccessible::Name), nameOf(digit));
        QVERIFY(relates(accessible(digit)->relations(QAccessible::Labelled), option));
        const Relations labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QVERIFY(relates(labels, group));
        // Heard once: no place in the group repeats the digit.
        QCOMPARE(iface->text(QAccessible::Description), QString());
        QVERIFY(iface->state().checkable);
        QCOMPARE(bool(iface->state().checked), static_cast<QAbstractButton *>(option)->isChecked());
    }
    // Pressed through its action, an option is selected.
    QAccessibleInterface *five = accessible(fixture::control(main, QStringLiteral("SUUJI1(5)")));
    five->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_owner->model().selectedOption(), 5);
    QVERIFY(five->state().checked);
}

void TestAccessibility::problemNumberSaysWhatItShows()
{
    QAccessibleInterface *number = accessible(mainControl(QStringLiteral("lblMondaiNum")));
    QCOMPARE(number->text(QAccessible::Name), QStringLiteral("問題番号"));
    QCOMPARE(number->text(QAccessible::Value).trimmed(), QString());
    m_owner->model().setText(Field::lblMondaiNum, QStringLiteral("12"));
    QCOMPARE(number->text(QAccessible::Name), QStringLiteral("問題番号"));
    QCOMPARE(number->text(QAccessible::Value), QStringLiteral("12"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
