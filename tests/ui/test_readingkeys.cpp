// The reading and jumping keys of the main window, pressed where the focus
// is: a row, column or box read at once, a cell reached by its row and
// column, the board reached again with Esc, and the commands beyond the
// visible area pressed by their keys. What is said is the announcer's
// sentence (test_screenreader shows that it reaches a screen reader).
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "keyfixture.h"
#include "ui/announcer.h"
#include "ui/frmsorabel.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// 5 in 1行1列, 3 in 1行5列, 4 in 3行4列 and again in 3行9列.
const QList<QPair<int, QString>> Digits = {
    {CellNo(1, 1), QStringLiteral("5")},
    {CellNo(1, 5), QStringLiteral("3")},
    {CellNo(3, 4), QStringLiteral("4")},
    {CellNo(3, 9), QStringLiteral("4")},
};

struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

Q_DECLARE_METATYPE(QList<Key>)

class TestReadingKeys : public QObject, KeyTestBase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_program.reset(); }

    void keysSayWhatTheyRead_data();
    void keysSayWhatTheyRead();
    void goToReachesTheCell();
    void escapeComesBackToTheBoard();
    void printKeyPrints();

private:
    QStringList m_said;
};

void TestReadingKeys::init()
{
    m_program = std::make_unique<ActiveProgram>();
    QVERIFY(m_program->ready());
    for (const auto &[cellNo, text] : Digits)
        model().setCellText(CellIndex(cellNo), text);
    m_said.clear();
    connect(&m_program->owner.mainWindow().announcer(), &Announcer::said, this,
            [this](const QString &text) { m_said.append(text); });
}

void TestReadingKeys::keysSayWhatTheyRead_data()
{
    QTest::addColumn<QString>("from"); // the focused control: a cell "Text1(i)" or a button
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<bool>("judging"); // the judgement buttons shown
    QTest::addColumn<QString>("said");
    const QString r1c5 = QStringLiteral("Text1(4)");
    QTest::newRow("Alt+R, the row") << r1c5 << QList<Key>{{Qt::Key_R, Qt::AltModifier}} << false
                                    << "1行：5、空、空、空、3、空、空、空、空";
    QTest::newRow("Alt+C, the column") << r1c5 << QList<Key>{{Qt::Key_C, Qt::AltModifier}} << false
                                       << "5列：3、空、空、空、空、空、空、空、空";
    QTest::newRow("Alt+B, the box")
        << QStringLiteral("Text1(20)") << QList<Key>{{Qt::Key_B, Qt::AltModifier}} << false
        << "ブロック1：5、空、空、空、空、空、空、空、空";
    QTest::newRow("Alt+R from a button: the cell last focused")
        << "btnColor" << QList<Key>{{Qt::Key_R, Qt::AltModifier}} << false
        << "1行：5、空、空、空、3、空、空、空、空";
    QTest::newRow("Alt+S, 和　45") << r1c5 << QList<Key>{{Qt::Key_S, Qt::AltModifier}} << false
                                   << "和が45の行0、列0、ブロック0。";
    QTest::newRow("Alt+D, 同じ数字") << r1c5 << QList<Key>{{Qt::Key_D, Qt::AltModifier}} << false
                                     << "同じ数字：3行4列、3行9列。2マス。";
    QTest::newRow("Alt+A, 縦横領域, hidden")
        << r1c5 << QList<Key>{{Qt::Key_A, Qt::AltModifier}} << false
        << "このコマンドは今は使えません。オプションの「数字判定」がオフです。";
    QTest::newRow("Alt+A, 縦横領域, after a judgement")
        << r1c5 << QList<Key>{{Qt::Key_F3}, {Qt::Key_A, Qt::AltModifier}} << true
        << "領域：1行、5列、ブロック2。20マス。";
    QTest::newRow("Alt+L, 最終数字") << r1c5 << QList<Key>{{Qt::Key_L, Qt::AltModifier}} << false
                                     << "最終数字で入るマスはありません。";
    QTest::newRow("Alt+G, then a letter: nothing moves")
        << r1c5 << QList<Key>{{Qt::Key_G, Qt::AltModifier}, {Qt::Key_X}} << false
        << "移動をやめました";
}

void TestReadingKeys::keysSayWhatTheyRead()
{
    QFETCH(QString, from);
    QFETCH(QList<Key>, keys);
    QFETCH(bool, judging);
    QFETCH(QString, said);
    model().setJudgementButtonsVisible(judging);
    cell(4)->setFocus(); // 1行5列, the cell last focused
    QWidget *focus = control(from);
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    for (const Key &key : keys) {
        m_said.clear();
        press(key.key, key.modifiers);
    }
    QTRY_COMPARE(m_said, QStringList{said}); // a button's click is animated
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestReadingKeys::goToReachesTheCell()
{
    control<QPushButton>(QStringLiteral("btnCheck"))->setFocus();
    press(Qt::Key_G, Qt::AltModifier);
    press(Qt::Key_7);
    press(Qt::Key_1);
    QCOMPARE(m_said, (QStringList{QStringLiteral("移動：行と列の数字"), QStringLiteral("7行")}));
    QCOMPARE(QApplication::focusWidget(), cell(CellIndex(CellNo(7, 1))));
    // The digits chose the cell; none was typed into a cell.
    QCOMPARE(model().cellText(CellIndex(CellNo(7, 1))), BlankMark);
    QCOMPARE(model().cellText(4), QStringLiteral("3"));
}

void TestReadingKeys::escapeComesBackToTheBoard()
{
    // Before any cell had the focus: 1行1列.
    control<QPushButton>(QStringLiteral("btnColor"))->setFocus();
    press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), cell(0));
    cell(40)->setFocus();
    control<QPushButton>(QStringLiteral("Command33"))->setFocus();
    press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), cell(40));
    QVERIFY(cell(40)->hasSelectedText() || !IsFilled(cell(40)->text()));
}

void TestReadingKeys::printKeyPrints()
{
    QSignalSpy print(&m_program->owner.mainWindow(), &frmSorabel::printRequested);
    cell(4)->setFocus();
    press(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(print.size(), 1);
    QCOMPARE(m_program->printer.pages.size(), 1);
}

QTEST_MAIN(TestReadingKeys)
#include "test_readingkeys.moc"
