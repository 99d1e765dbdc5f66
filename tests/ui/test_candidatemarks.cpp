// Candidate marks in the real main window: drawn on every colour a cell can
// take and gone under a digit, the keys Ctrl+0 .. Ctrl+9, the menu "候補",
// and what a screen reader hears of them. Also run at a display scale of 200 %.
#include "board/boardmodel.h"
#include "board/candidates.h"
#include "board/readings.h"
#include "designcolors.h"
#include "keyfixture.h"
#include "options/colornames.h"
#include "ui/announcer.h"
#include "ui/celledit.h"
#include "ui/frmsorabel.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// WCAG's contrast ratio of two colours.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QRgb rgbOf(Color color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

class TestCandidateMarks : public QObject, private KeyTestBase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void drawnOnEveryCellColour_data();
    void drawnOnEveryCellColour();
    void keys_data();
    void keys();
    void menu();
    void describedToAScreenReader();

private:
    QAction *menuItem(const QString &name)
    {
        return m_program->owner.mainWindow().findChild<QAction *>(name);
    }
    Announcer &announcer() { return m_program->owner.mainWindow().announcer(); }
};

void TestCandidateMarks::init()
{
    m_program = std::make_unique<ActiveProgram>();
    QVERIFY(m_program->ready());
}

void TestCandidateMarks::cleanup()
{
    m_program.reset();
}

void TestCandidateMarks::drawnOnEveryCellColour_data()
{
    QTest::addColumn<Color>("color");
    QTest::newRow("white") << Color(0xFFFFFF);
    QTest::newRow("black, the error colour") << Color(0x000000);
    QTest::newRow("grey, a colour of no side") << Color(0x808080);
    QList<Color> design;
    for (const auto &row : DesignColors)
        for (const Color c : row)
            if (!design.contains(c))
                design.append(c);
    for (const Color c : design)
        QTest::addRow("design %06X", c) << c;
    for (const NamedColor &named : ColorNames())
        QTest::addRow("picked %s", qPrintable(named.text)) << named.value;
}

void TestCandidateMarks::drawnOnEveryCellColour()
{
    QFETCH(Color, color);
    control("btnAllClear")->setFocus(); // no caret in the cell
    const int index = 40;
    model().setCellColor(index, color);
    model().setCandidates(index, AllCandidates);
    const QImage marked = cell(index)->grab().toImage();
    const qreal scale = marked.devicePixelRatio();
    const QRgb background = rgbOf(color);

    // Each ninth of the cell holds its digit, drawn in a colour that stands
    // out from the cell's: pixels of a contrast of at least 3 to it (WCAG's
    // level for large text; the edges of so small a digit are blended).
    const int w = marked.width() / 3;
    const int h = marked.height() / 3;
    for (int d = 1; d <= 9; ++d) {
        int ink = 0;
        for (int y = (d - 1) / 3 * h; y < ((d - 1) / 3 + 1) * h; ++y)
            for (int x = (d - 1) % 3 * w; x < ((d - 1) % 3 + 1) * w; ++x)
                ink += contrast(marked.pixel(x, y), background) >= 3 ? 1 : 0;
        QVERIFY2(ink >= 6 * scale * scale,
                 qPrintable(QStringLiteral("digit %1: %2").arg(d).arg(ink)));
    }

    // Under a digit the cell looks as without any candidate.
    model().setCellText(index, QStringLiteral("7"));
    const QImage withDigit = cell(index)->grab().toImage();
    model().setCandidates(index, NoCandidates);
    QCOMPARE(cell(index)->grab().toImage(), withDigit);
    // Emptied again, the kept candidates show again.
    model().setCandidates(index, AllCandidates);
    model().setCellText(index, BlankMark);
    QCOMPARE(cell(index)->grab().toImage(), marked);
}

void TestCandidateMarks::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Candidates>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Candidates>("end");
    QTest::addColumn<QString>("said");
    const Qt::KeyboardModifiers control = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    const Candidates c37 = candidateBit(3) | candidateBit(7);
    QTest::newRow("Ctrl+3 adds") << BlankMark << candidateBit(7) << int(Qt::Key_3) << control << c37
                                 << "候補 3 を加えました";
    QTest::newRow("Ctrl+3 takes away") << BlankMark << c37 << int(Qt::Key_3) << control
                                       << candidateBit(7) << "候補 3 を消しました";
    QTest::newRow("keypad Ctrl+9 adds") << QString() << NoCandidates << int(Qt::Key_9) << keypad
                                        << candidateBit(9) << "候補 9 を加えました";
    QTest::newRow("Ctrl+0 clears") << BlankMark << c37 << int(Qt::Key_0) << control << NoCandidates
                                   << "このマスの候補を消しました。";
    QTest::newRow("keypad Ctrl+0 clears") << BlankMark << c37 << int(Qt::Key_0) << keypad
                                          << NoCandidates << "このマスの候補を消しました。";
    QTest::newRow("Ctrl+3 in a filled cell")
        << "5" << NoCandidates << int(Qt::Key_3) << control << NoCandidates
        << "数字の入ったマスには候補を記入できません。";
}

void TestCandidateMarks::keys()
{
    QFETCH(QString, text);
    QFETCH(Candidates, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Candidates, end);
    QFETCH(QString, said);
    const int index = 20;
    model().setCellText(index, text);
    model().setCandidates(index, start);
    cell(index)->setFocus();
    const int steps = m_program->owner.history().undoCount();
    press(key, modifiers);
    QCOMPARE(model().candidates(index), end);
    QCOMPARE(cell(index)->candidates(), end);
    QCOMPARE(cell(index)->text(), text); // the cell's own text untouched
    QCOMPARE(announcer().lastSaid(), said);
    QCOMPARE(m_program->owner.history().undoCount(), steps + (start != end ? 1 : 0));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model().candidates(index), start);
}

void TestCandidateMarks::menu()
{
    frmSorabel &window = m_program->owner.mainWindow();
    // After the two commands of the bar, in this order.
    QStringList titles;
    for (const QAction *action : window.menuBar()->actions())
        titles.append(action->text());
    QCOMPARE(titles.mid(0, 2), QStringList({"オプション(&O)", "バージョン情報(&V)"}));
    QVERIFY(titles.contains("候補(&K)"));
    QStringList items;
    for (const QAction *action : window.findChild<QMenu *>(QStringLiteral("mnuKouho"))->actions())
        items.append(action->text());
    QCOMPARE(items, QStringList({"候補を記入(&F)", "候補をすべて消す(&C)", "", "候補を表示(&S)"}));

    // A row of eight digits leaves its last cell one candidate, each other
    // empty cell of the board more.
    for (int c = 1; c <= 8; ++c)
        model().setCellText(c - 1, QString::number(c));
    menuItem("mnuKouhoFill")->trigger();
    QCOMPARE(model().candidates(8), candidateBit(9));
    QCOMPARE(cell(8)->candidates(), candidateBit(9));
    QCOMPARE(announcer().lastSaid(), QStringLiteral("候補を73マスに記入しました。"));

    QAction *show = menuItem("mnuKouhoShow");
    QVERIFY(show->isCheckable() && show->isChecked()); // shown at start
    show->trigger();
    QVERIFY(!model().candidatesShown());
    QCOMPARE(cell(8)->candidates(), NoCandidates);
    QCOMPARE(model().candidates(8), candidateBit(9)); // kept, only hidden
    show->trigger();
    QCOMPARE(cell(8)->candidates(), candidateBit(9));

    menuItem("mnuKouhoClear")->trigger();
    QCOMPARE(model().candidates(8), NoCandidates);
    QCOMPARE(cell(8)->candidates(), NoCandidates);
    QCOMPARE(announcer().lastSaid(), QStringLiteral("候補をすべて消しました。"));
}

void TestCandidateMarks::describedToAScreenReader()
{
    const int index = 3;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(cell(index));
    QVERIFY(face);
    // The name says the cell is empty, the description what it shows.
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("空、1行4列"));
    QCOMPARE(face->text(QAccessible::Description), QString());
    model().setCandidates(index, candidateBit(1) | candidateBit(3) | candidateBit(7));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("候補 1 3 7"));
    model().setCellText(index, QStringLiteral("4"));
    QVERIFY(!face->text(QAccessible::Description).contains(QStringLiteral("候補")));
}

QTEST_MAIN(TestCandidateMarks)
#include "test_candidatemarks.moc"
