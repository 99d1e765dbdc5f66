// Controls beyond a window's client area, as a screen reader meets them:
// reported as not showing, yet of their own kind, with their value and
// their actions, through Qt's accessibility interfaces.
#include "accessiblewindows.h"
#include "board/boardmodel.h"
#include "board/grid.h"
#include "ui/announcer.h"

#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace sorabel;
using fixture::accessible;

namespace {

// The client area's children that lie wholly outside it, by their geometry.
bool outside(QWidget *control, QWidget *client)
{
    const QRect r = control->geometry();
    return r.left() >= client->width() || r.top() >= client->height() || r.right() < 0 ||
           r.bottom() < 0;
}

} // namespace

class TestBeyondClient : public QObject, fixture::AccessibleWindows
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    void beyondTheClientAreaIsNotShowing_data();
    void beyondTheClientAreaIsNotShowing();
    void controlsBeyondKeepTheirKind();
    void shownJudgementButtonsAreShowing();
};

void TestBeyondClient::beyondTheClientAreaIsNotShowing_data()
{
    fixture::addWindowRows();
}

void TestBeyondClient::beyondTheClientAreaIsNotShowing()
{
    QFETCH(QString, window);
    QWidget *client = clientOf(windowNamed(window));
    int beyond = 0;
    for (QWidget *control : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (isAnnouncer(control))
            continue; // spoken when shown, never reached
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

void TestBeyondClient::controlsBeyondKeepTheirKind()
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

void TestBeyondClient::shownJudgementButtonsAreShowing()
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

QTEST_MAIN(TestBeyondClient)
#include "test_beyondclient.moc"
