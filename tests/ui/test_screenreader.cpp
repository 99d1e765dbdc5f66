// What a screen reader is told beyond names and roles, through Qt's
// accessibility interfaces: every text box read whole, an empty cell heard
// as empty, each command's result announced once by a shown notification
// without the focus moving, and the window that opened a dialog active again
// after it, with its focus.
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "filefixture.h"
#include "keyfixture.h"
#include "lists/puzzletext.h"
#include "puzzletexts.h"
#include "ui/announcer.h"
#include "ui/celledit.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmvolabout.h"
#include "ui/platform/dialogreturn.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// The notifications shown, by their text, as a screen reader is told of
// them: Qt sends an accessible ObjectShow event for every widget shown, and
// the notification's name is what is spoken. (Qt sends no events at all on
// the offscreen platform without a screen reader; the show is what the
// program does.)
class Notifications : public QObject
{
public:
    Notifications()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // An announcement event, which only a screen reader receives.
        connect(&Announcements::all(), &Announcements::said, this,
                [this](const QString &text) { shown.append(text); });
#else
        qApp->installEventFilter(this);
#endif
    }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && isAnnouncer(watched)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(watched);
            if (iface->role() != QAccessible::Notification)
                qFatal("an announcer that is no notification");
            shown.append(iface->text(QAccessible::Name));
        }
        return false;
    }
};

// Every line edit's text read through its text interface: the text, and
// one run of attributes over the whole line from any offset.
void expectWholeRuns(QLineEdit *box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QVERIFY2(iface, qPrintable(box->objectName()));
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY2(text, qPrintable(box->objectName()));
    const int count = text->characterCount();
    QCOMPARE(count, int(box->text().size()));
    QCOMPARE(text->text(0, count), box->text());
    for (int offset : {0, count / 2, count}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        QVERIFY2(start == 0 && end == count, qPrintable(QStringLiteral("%1 at %2: (%3-%4) of %5")
                                                            .arg(box->objectName())
                                                            .arg(offset)
                                                            .arg(start)
                                                            .arg(end)
                                                            .arg(count)));
    }
}

} // namespace

class TestScreenReader : public QObject, KeyTestBase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_program.reset(); }

    void textBoxesAreReadWhole_data();
    void textBoxesAreReadWhole();
    void qtDialogsBoxesAreReadWhole();
    void cellsSayContentThenPlace_data();
    void cellsSayContentThenPlace();
    void cellColorsAreDescribed();
    void typingOnAGivenIsRefusedAloud();
    void aBoxOfSpacesSaysSo();
    void commandsAnnounceTheirResult_data();
    void commandsAnnounceTheirResult();
    void commandWithAMessageSaysNoMore();
    void collectionCommandsAnnounce();
    void fileGivenAtStartIsSaid();
    void dialogGivesBackActivationAndFocus();
    void tabReachesTheSelectedDigit_data();
    void tabReachesTheSelectedDigit();
    void pickersSayTheirColour();
    void commandsDescribeTheirEffect_data();
    void commandsDescribeTheirEffect();
    void aboutWindowReadsItsContent();

private:
    Notifications m_heard;
    frmMondai *openCollection()
    {
        QTest::mouseClick(control<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
        frmMondai *window = m_program->owner.collectionWindow();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
};

void TestScreenReader::init()
{
    m_program = std::make_unique<ActiveProgram>();
    QVERIFY(m_program->ready());
    m_heard.shown.clear();
}

void TestScreenReader::textBoxesAreReadWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << QStringLiteral("5");
    QTest::newRow("a phrase") << QStringLiteral("問題の説明");
    QTest::newRow("two spaces") << BlankMark;
    QTest::newRow("empty") << QString();
}

void TestScreenReader::textBoxesAreReadWhole()
{
    QFETCH(QString, text);
    frmSorabel &main = m_program->owner.mainWindow();
    // The main window's cells and boxes, visible or beyond the client area,
    // and the collection window's.
    QList<QLineEdit *> boxes = main.findChildren<QLineEdit *>();
    frmMondai *collection = openCollection();
    QVERIFY(collection);
    boxes += collection->findChildren<QLineEdit *>();
    QVERIFY(boxes.size() > 81 + 40);
    for (QLineEdit *box : boxes) {
        box->setText(text);
        expectWholeRuns(box);
    }
}

void TestScreenReader::qtDialogsBoxesAreReadWhole()
{
    // Qt's own file dialog, as the collection window shows it.
    QFileDialog dialog(&m_program->owner.mainWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QLineEdit *> boxes = dialog.findChildren<QLineEdit *>();
    QVERIFY(!boxes.isEmpty());
    for (QLineEdit *box : boxes) {
        box->setText(QStringLiteral("problems.dat"));
        expectWholeRuns(box);
    }
}

void TestScreenReader::cellsSayContentThenPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("name");
    QTest::newRow("a digit") << QStringLiteral("5") << false << QStringLiteral("5、1行1列");
    QTest::newRow("a given") << QStringLiteral("4") << true << QStringLiteral("4、ヒント、1行1列");
    QTest::newRow("BlankMark") << BlankMark << false << QStringLiteral("空、1行1列");
    QTest::newRow("empty") << QString() << false << QStringLiteral("空、1行1列");
}

void TestScreenReader::cellsSayContentThenPlace()
{
    QFETCH(QString, text);
    QFETCH(bool, given);
    QFETCH(QString, name);
    model().setCellText(0, text);
    model().setCellReadOnly(0, given);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(cell(0));
    QCOMPARE(iface->text(QAccessible::Name), name);
    // No selection to hear, and a given is "ヒント", not "read only".
    cell(0)->setFocus();
    cell(0)->selectAll();
    QCOMPARE(iface->textInterface()->selectionCount(), 0);
    QVERIFY(!iface->state().readOnly);
    QVERIFY(iface->state().editable);
}

void TestScreenReader::cellColorsAreDescribed()
{
    // 5 in 1行1列 alone, judged: its row is an area, the rest a place for 5.
    model().setCellText(0, QStringLiteral("5"));
    model().setJudgementButtonsVisible(true);
    auto description = [this](int index) {
        return QAccessible::queryAccessibleInterface(cell(index))->text(QAccessible::Description);
    };
    QCOMPARE(description(40), QString());
    press(Qt::Key_F5);
    QCOMPARE(description(0), QString());
    QCOMPARE(description(1), QStringLiteral("領域"));
    QCOMPARE(description(40), QStringLiteral("入る"));
}

void TestScreenReader::typingOnAGivenIsRefusedAloud()
{
    model().setCellText(0, QStringLiteral("4"));
    model().setCellReadOnly(0, true);
    model().setCellText(1, QStringLiteral("3"));
    cell(0)->setFocus();
    for (int key : {Qt::Key_5, Qt::Key_Delete, Qt::Key_Backspace}) {
        m_heard.shown.clear();
        press(key);
        QCOMPARE(m_heard.shown, QStringList{QStringLiteral("ヒントは変えられません")});
        QCOMPARE(model().cellText(0), QStringLiteral("4"));
    }
    // Moving on is no typing; an open cell takes the digit silently.
    m_heard.shown.clear();
    press(Qt::Key_Right);
    press(Qt::Key_7);
    QVERIFY(m_heard.shown.isEmpty());
    QCOMPARE(model().cellText(1), QStringLiteral("7"));
}

void TestScreenReader::aBoxOfSpacesSaysSo()
{
    // A problem read without a description fills the box with spaces.
    model().setText(Field::txtMondaiMemo, QString(50, QLatin1Char(' ')));
    auto *box = control<QLineEdit>(QStringLiteral("txtMondaiMemo"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("空白"));
    model().setText(Field::txtMondaiMemo, QStringLiteral("練習"));
    QCOMPARE(iface->text(QAccessible::Description), QString());
}

void TestScreenReader::commandsAnnounceTheirResult_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("sentence");
    const int fives = int(PuzzleLine.count(QLatin1Char('5')));
    const int givens = CellCount - int(PuzzleLine.count(QLatin1Char('.')));
    QTest::newRow("judgement key")
        << "F5"
        << QStringLiteral(
               "5：ブロック3は3行7列だけ。入る所22マス。5は%1個。完了0個。入力済み%2/81。")
               .arg(fives)
               .arg(givens);
    QTest::newRow("judgement key while the buttons are hidden")
        << "F7 hidden" << QStringLiteral("判定できません。オプションの「数字判定」がオフです。");
    QTest::newRow("duplicate finder")
        << "Command35" << QStringLiteral("同じ数字：1行1列、1行3列。2マス。");
    QTest::newRow("all clear") << "btnAllClear"
                               << QStringLiteral(
                                      "数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消しました。");
    QTest::newRow("colour clear") << "btnColor"
                                  << QStringLiteral("マスの色をすべて白に戻しました。");
    QTest::newRow("checks clear") << "btnCheck" << QStringLiteral("完了ﾁｪｯｸをすべて外しました。");
    QTest::newRow("digits clear, beyond")
        << "btnSpace" << QStringLiteral("数字をすべて消しました。");
    QTest::newRow("sums, beyond") << "Command33" << QStringLiteral("和が45の行0、列0、ブロック0。");
    QTest::newRow("undo") << "undo" << QStringLiteral("元に戻しました。空、1行3列。");
    QTest::newRow("redo") << "redo" << QStringLiteral("やり直しました。4、1行3列。");
    QTest::newRow("undo with nothing to undo")
        << "undo of nothing" << QStringLiteral("元に戻せる操作はありません。");
    QTest::newRow("a command without an action")
        << "btnOnlyOne" << QStringLiteral("この版では何もしない。");
    QTest::newRow("paste") << "paste"
                           << QStringLiteral("問題を貼り付けました。ヒント%1個。").arg(givens);
}

void TestScreenReader::commandsAnnounceTheirResult()
{
    QFETCH(QString, command);
    QFETCH(QString, sentence);
    applyPuzzle(model(), *readPuzzleText(PuzzleLine).digits);
    model().setJudgementButtonsVisible(!command.endsWith(QStringLiteral("hidden")));
    // Cell 3 (row 1, column 3) is empty in the puzzle.
    cell(2)->setFocus();
    cell(2)->selectAll();
    if (command == QStringLiteral("Command35"))
        model().setCellText(2, QStringLiteral("5")); // beside the 5 of cell 1
    if (command == QStringLiteral("undo") || command == QStringLiteral("redo"))
        QTest::keyClicks(cell(2), QStringLiteral("4"));
    if (command == QStringLiteral("undo of nothing"))
        while (m_program->owner.history().undo()) {
        }
    QWidget *focus = QApplication::focusWidget();
    m_heard.shown.clear();

    if (command == QStringLiteral("F5") || command == QStringLiteral("F7 hidden")) {
        press(command == QStringLiteral("F5") ? Qt::Key_F5 : Qt::Key_F7);
    } else if (command == QStringLiteral("undo") || command == QStringLiteral("undo of nothing")) {
        press(Qt::Key_Z, Qt::ControlModifier);
    } else if (command == QStringLiteral("redo")) {
        press(Qt::Key_Z, Qt::ControlModifier);
        m_heard.shown.clear();
        press(Qt::Key_Y, Qt::ControlModifier);
    } else if (command == QStringLiteral("paste")) {
        QGuiApplication::clipboard()->setText(PuzzleLine);
        press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        // A button pressed through its action, where the focus stays.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(control(command));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!m_heard.shown.isEmpty()); // after the button's animated click
    }

    QCOMPARE(m_heard.shown, QStringList{sentence});
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestScreenReader::commandWithAMessageSaysNoMore()
{
    // A refused judgement tells why in its message; no sentence follows.
    model().setJudgementButtonsVisible(true);
    model().setCellText(0, QStringLiteral("x"));
    cell(1)->setFocus();
    press(Qt::Key_F5);
    QCOMPARE(m_program->messages.shown.size(), 1);
    QVERIFY(m_heard.shown.isEmpty());
}

void TestScreenReader::collectionCommandsAnnounce()
{
    OpenFolder folder;
    const QString path = folder.path(QStringLiteral("problems.dat"));
    writeFile(path, sampleRecords(3));
    frmMondai *window = openCollection();
    QVERIFY(window);
    m_program->files.answers = {path};
    m_heard.shown.clear();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOPNFile")),
                      Qt::LeftButton);
    QCOMPARE(m_heard.shown,
             QStringList{QStringLiteral("問題集ファイルproblems.dat。追加問題番号4。")});

    auto *number = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
    number->setText(QStringLiteral("2"));
    m_heard.shown.clear();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    // The focus goes to the board, 1行1列 before any cell had it, and the
    // problem is said there once the main window is active.
    QTRY_COMPARE(QApplication::focusWidget(), cell(0));
    QTRY_COMPARE(m_heard.shown.size(), 1);
    const QStringList said = m_heard.shown;
    QVERIFY2(said.first().startsWith(QStringLiteral("問題2を読み込みました。難易度3、ヒント")),
             qPrintable(said.first()));
    QVERIFY2(said.first().endsWith(QStringLiteral("No.2。")), qPrintable(said.first()));

    // A number that names no problem reads nothing, and says why.
    number->setText(QStringLiteral("0"));
    m_heard.shown.clear();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(m_heard.shown, QStringList{QStringLiteral("問題番号0は使えません。")});

    // "戻る": back on the board, at the cell it left.
    cell(40)->setFocus();
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), cell(40));
}

void TestScreenReader::fileGivenAtStartIsSaid()
{
    // As `sorabel FILE` opens it: said once the screen reader has settled.
    OpenFolder folder;
    const QString path = folder.path(QStringLiteral("problems.dat"));
    writeFile(path, sampleRecords(2));
    m_heard.shown.clear();
    m_program->owner.openCollectionFile(path);
    QVERIFY(m_heard.shown.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(
        m_heard.shown, QStringList{QStringLiteral("問題集ファイルproblems.dat。追加問題番号3。")},
        6000);
}

void TestScreenReader::dialogGivesBackActivationAndFocus()
{
    frmSorabel &main = m_program->owner.mainWindow();
    cell(40)->setFocus();
    {
        const DialogReturn back;
        QCOMPARE(back.window(), &main);
        QDialog dialog(back.window());
        QLineEdit box(&dialog);
        // As after the file dialog's completion list: the dialog goes and
        // the window system leaves no window of the program active.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.accept();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
            // Qt alone is told, as when the window system sends nothing.
            QApplication::setActiveWindow(nullptr);
#else
            // A window that took the activation and is gone again.
            auto *other = new QWidget;
            other->show();
            other->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(other));
            delete other;
#endif
            QVERIFY(!QApplication::activeWindow());
        });
        dialog.exec();
    }
    // The activation comes back through the window system's events.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QCOMPARE(QApplication::focusWidget(), cell(40));
}

void TestScreenReader::tabReachesTheSelectedDigit_data()
{
    QTest::addColumn<int>("selected"); // NoOption: none
    QTest::newRow("none selected: the first") << int(NoOption);
    QTest::newRow("5 selected") << 5;
    QTest::newRow("blank selected") << 0;
}

void TestScreenReader::tabReachesTheSelectedDigit()
{
    QFETCH(int, selected);
    model().setSelectedOption(selected);
    const QString expected = QStringLiteral("SUUJI1(%1)").arg(selected == NoOption ? 1 : selected);
    // From the last cell forwards, and back from the button after the group.
    cell(80)->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    press(Qt::Key_Tab);
    QVERIFY(!QApplication::focusWidget()->objectName().startsWith(QStringLiteral("SUUJI1")));
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), expected);
}

void TestScreenReader::pickersSayTheirColour()
{
    m_program->owner.mainWindow().findChild<QAction *>(QStringLiteral("OPT_INF"))->trigger();
    QWidget *options = m_program->owner.optionsWindow();
    QVERIFY(options && QTest::qWaitForWindowActive(options));
    auto *picker = options->findChild<QComboBox *>(QStringLiteral("icIro(0)"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picker);
    // Reached before any colour is picked: the colour the board paints with
    // (red for the judged digit, blue for the areas); and after.
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("赤"));
    QCOMPARE(QAccessible::queryAccessibleInterface(
                 options->findChild<QComboBox *>(QStringLiteral("icIro(1)")))
                 ->text(QAccessible::Description),
             QStringLiteral("青"));
    picker->setFocus();
    m_heard.shown.clear();
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down);
    QCOMPARE(picker->currentIndex(), 1);
    QCOMPARE(m_heard.shown, (QStringList{picker->itemText(0), picker->itemText(1)}));
    QCOMPARE(iface->text(QAccessible::Description), picker->itemText(1));
}

void TestScreenReader::commandsDescribeTheirEffect_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("effect");
    QTest::newRow("colour") << "btnColor" << QStringLiteral("色")
                            << QStringLiteral("マスの色をすべて白に戻す");
    QTest::newRow("checks") << "btnCheck" << QStringLiteral("ﾁｪｯｸ欄")
                            << QStringLiteral("完了ﾁｪｯｸをすべて外す");
    QTest::newRow("all clear") << "btnAllClear" << QStringLiteral("ｵｰﾙｸﾘｱ")
                               << QStringLiteral(
                                      "数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消す");
    QTest::newRow("OnlyOne") << "btnOnlyOne" << QStringLiteral("OnlyOne")
                             << QStringLiteral("この版では何もしない");
    QTest::newRow("automatic judgement")
        << "cmdAutoHntei" << QStringLiteral("自動判定") << QStringLiteral("この版では何もしない");
    QTest::newRow("areas, beyond")
        << "Command41(1)" << QStringLiteral("縦横領域")
        << QStringLiteral("判定した数字の行、列、ブロックを影響を受ける領域の色で塗る（Alt+A）");
    // Every other command beyond the visible area that changes the board,
    // with its key.
    QTest::newRow("sums, beyond") << "Command33" << QStringLiteral("和　45")
                                  << QStringLiteral("行、列、ブロックの和を求める（Alt+S）");
    QTest::newRow("duplicates, beyond")
        << "Command35" << QStringLiteral("同じ数字")
        << QStringLiteral("1つの行、列、ブロックに2度ある数字を該当数字の色で塗る（Alt+D）");
    QTest::newRow("last digit, beyond")
        << "btnNO_NUM_OK" << QStringLiteral("最終数字")
        << QStringLiteral("行と列に8種類の数字があるマスに残りの1つを入れる（Alt+L）");
    QTest::newRow("print, beyond")
        << "btn99PRINT" << QStringLiteral("印　刷") << QStringLiteral("盤面を印刷する（Ctrl+P）");
    QTest::newRow("digits clear, beyond")
        << "btnSpace" << QStringLiteral("数字") << QStringLiteral("マスの数字をすべて消す");
}

void TestScreenReader::commandsDescribeTheirEffect()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, effect);
    auto *button = this->control<QPushButton>(control);
    QCOMPARE(button->text(), caption);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    // "数字" beyond the visible area is named for what it clears.
    QCOMPARE(iface->text(QAccessible::Name),
             control == QStringLiteral("btnSpace") ? QStringLiteral("数字のクリア") : caption);
    QCOMPARE(iface->text(QAccessible::Description), effect);
}

void TestScreenReader::aboutWindowReadsItsContent()
{
    m_program->owner.mainWindow().findChild<QAction *>(QStringLiteral("mnuVolAbout"))->trigger();
    QWidget *about = m_program->owner.aboutWindow();
    QVERIFY(about && QTest::qWaitForWindowActive(about));
    QTRY_COMPARE(m_heard.shown.size(), 1);
    const QString said = m_heard.shown.first();
    for (const char *name : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"})
        QVERIFY2(said.contains(about->findChild<QLabel *>(QString::fromUtf8(name))->text()),
                 qPrintable(said));
    QVERIFY(!said.contains(QStringLiteral("。。")));
    // Only when it opens, not again when it comes back to the front.
    m_program->owner.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_program->owner.mainWindow()));
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QTest::qWait(50);
    QCOMPARE(m_heard.shown.size(), 1);
}

QTEST_MAIN(TestScreenReader)
#include "test_screenreader.moc"
