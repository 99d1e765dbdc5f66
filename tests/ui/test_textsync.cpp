// Every editable box of the windows writes its text into the model, however
// the text was changed: typed, committed by an input method, dropped, or
// changed by an assistive tool through Qt's accessibility interface (replace,
// insert, delete, set the value). The model's own updates show in the boxes and
// write nothing back.
#include "board/boardmodel.h"
#include "board/grid.h"
#include "boardfixture.h"
#include "collection/collectionwindow.h"
#include "filefixture.h"
#include "ui/celledit.h"
#include "ui/frmmondai.h"
#include "ui/widgetkit.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// What the model holds for one box.
using ModelText = std::function<QString(const BoardModel &)>;

// The ways a box's text is changed in these tests.
enum class Change {
    Typed,
    InputMethod,
    Dropped,
    AccessibleReplace,
    AccessibleInsert,
    AccessibleDelete,
    AccessibleValue
};

// The interface belongs to Qt's accessibility cache, so callers use it and never delete it. A box
// without editable text ends the whole test program through qFatal, because none of the accessible
// changes could be tried on it.
QAccessibleInterface *accessible(QLineEdit *box)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
    if (!face || !face->editableTextInterface() || !face->textInterface())
        qFatal("no editable accessible text for %s", qPrintable(box->objectName()));
    return face;
}

// Changes the text of `box` in the given way; returns the text it should hold.
QString change(QLineEdit *box, Change how)
{
    // Read before anything is changed: the drop, insert and delete cases work out their expected
    // text from it.
    const QString before = box->text();
    const QString fresh = QStringLiteral("47");
    switch (how) {
    case Change::Typed:
        // Delete empties the box first, so the typed digits are its whole text. Each key is an
        // edit of its own: the box goes through the empty text and "4" before it holds "47".
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, fresh);
        return fresh;
    case Change::InputMethod: {
        // The committed text replaces the selection. The full-width digits are expected back
        // exactly as committed, so a box or model that turned them into ASCII digits would fail
        // the comparison.
        box->selectAll();
        QInputMethodEvent input; // as a Japanese input method commits its text
        input.setCommitString(QStringLiteral("４７"));
        QApplication::sendEvent(box, &input);
        return QStringLiteral("４７");
    }
    case Change::Dropped: {
        // With nothing selected, the drop only adds text, which is what the expected result below
        // assumes.
        box->deselect();
        QMimeData data;
        data.setText(QStringLiteral("8"));
        // Near the right end of the box; the text goes where the caret would.
        const QPoint at(box->width() - 4, box->height() / 2);
        // Asked before the drop, while the box still shows the old text. With "12" in the box and
        // the point to the right of it, the position is 2 and the expected text "128".
        const int position = box->cursorPositionAt(at);
        // Enter, move and drop reach the box in the order of a real drag. sendEvent returns only
        // after the event is handled, so `data` on the stack outlives all three.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        return QString(before).insert(position, QStringLiteral("8"));
    }
    case Change::AccessibleReplace:
        // The offsets are a start and an end that is not included, so 0 and the size cover the
        // whole text.
        accessible(box)->editableTextInterface()->replaceText(0, int(before.size()), fresh);
        return fresh;
    case Change::AccessibleInsert: {
        QAccessibleInterface *face = accessible(box);
        // The character count used as an offset is the place after the last character, so the
        // digit is appended.
        face->editableTextInterface()->insertText(face->textInterface()->characterCount(),
                                                  QStringLiteral("8"));
        return before + QStringLiteral("8");
    }
    case Change::AccessibleDelete:
        // Removes the first character only: "12" becomes "2". For an empty box the expected text
        // is empty too.
        accessible(box)->editableTextInterface()->deleteText(0, 1);
        return before.mid(1);
    case Change::AccessibleValue:
        accessible(box)->setText(QAccessible::Value, fresh);
        return fresh;
    }
    return QString();
}

} // namespace

// The test tables keep their columns as meta types, so the function and the enum must be declared
// as such before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(ModelText)
Q_DECLARE_METATYPE(Change)

class TestTextSync : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row, not just each test function, so every
    // row starts with a program of its own.
    void init();
    void cleanup();

    void everyChangeReachesTheModel_data();
    void everyChangeReachesTheModel();
    void modelUpdateWritesNothingBack();
    void accessibleDigitsAreFoundAsDuplicates();
    void accessibleProblemNumberIsRead();
    void givenDigitRefusesAccessibleChange_data();
    void givenDigitRefusesAccessibleChange();

private:
    frmSorabel &main() { return m_program->owner.mainWindow(); }
    BoardModel &model() { return m_program->owner.model(); }
    frmMondai *openCollection()
    {
        // Goes through the main window's own button, as a user would. The tests that use the
        // returned window verify it first.
        QTest::mouseClick(control<QPushButton>(&main(), QStringLiteral("Command21")),
                          Qt::LeftButton);
        return m_program->owner.collectionWindow();
    }

    std::unique_ptr<ShownProgram> m_program;
};

void TestTextSync::init()
{
    // A fresh program for each row; no text, mode or colour is carried over from the row before.
    m_program = std::make_unique<ShownProgram>();
    QVERIFY(m_program->exposed());
}

void TestTextSync::cleanup()
{
    // Destroyed here and not left to the assignment in init, which would build the new program
    // while the old one still existed.
    m_program.reset();
}

// Crosses 19 boxes with 7 ways of changing them, 133 rows in all. Each row carries the function
// that reads the box's text from the model, so the test itself needs no knowledge of where a box
// is stored.
void TestTextSync::everyChangeReachesTheModel_data()
{
    QTest::addColumn<bool>("collection"); // a box of frmMondai, else of frmSorabel
    QTest::addColumn<QString>("name");
    QTest::addColumn<ModelText>("held");
    QTest::addColumn<Change>("how");

    struct Box
    {
        bool collection;
        QString name;
        ModelText held;
    };
    // These helpers return the reader that goes into a row. It captures its argument by value,
    // because it is called long after this function has returned.
    auto field = [](Field f) { return [f](const BoardModel &m) { return m.text(f); }; };
    auto sum = [](int unit) { return [unit](const BoardModel &m) { return m.sumBox(unit).text; }; };
    // value() gives an empty text for a slot the list does not have, where at() would assert.
    auto hit = [](int slot) {
        return [slot](const BoardModel &m) { return m.hitList().value(slot); };
    };
    auto cell = [](int index) {
        return [index](const BoardModel &m) { return m.cellText(index); };
    };
    // Takes a pointer to member, so one helper serves the three texts of the collection window.
    auto window = [](QString CollectionWindowState::*box) {
        return [box](const BoardModel &m) { return m.collectionWindow().*box; };
    };
    // Control names count from 0, the unit helpers from 1: Text4(2) is the sum of row 3, Text5(8)
    // of column 9, Text8(4) of box 5.
    const QList<Box> boxes = {
        {false, QStringLiteral("Text1(0)"), cell(0)},
        {false, QStringLiteral("Text1(80)"), cell(80)},
        {false, QStringLiteral("Text2(0)"), hit(0)},
        {false, QStringLiteral("Text2(14)"), hit(14)},
        {false, QStringLiteral("Text4(2)"), sum(rowUnitIndex(3))},
        {false, QStringLiteral("Text5(8)"), sum(columnUnitIndex(9))},
        {false, QStringLiteral("Text8(4)"), sum(boxUnitIndex(5))},
        {false, QStringLiteral("Text7"), sum(MainDiagonalUnit)},
        {false, QStringLiteral("Text6"), sum(AntiDiagonalUnit)},
        {false, QStringLiteral("TB_NUN"), field(Field::TB_NUN)},
        {false, QStringLiteral("txtMondaiMemo"), field(Field::txtMondaiMemo)},
        {false, QStringLiteral("Setting"), field(Field::Setting)},
        {false, QStringLiteral("Text9"), field(Field::Text9)},
        {false, QStringLiteral("Text10"), field(Field::Text10)},
        {false, QStringLiteral("txtMemo01"), field(Field::txtMemo01)},
        {false, QStringLiteral("HanteiNUM"), field(Field::HanteiNUM)},
        {true, QStringLiteral("Text1"), window(&CollectionWindowState::Text1)},
        {true, QStringLiteral("Text2"), window(&CollectionWindowState::Text2)},
        {true, QStringLiteral("Text3"), window(&CollectionWindowState::Text3)},
    };
    const QList<QPair<const char *, Change>> ways = {
        {"typed", Change::Typed},
        {"input method", Change::InputMethod},
        {"dropped", Change::Dropped},
        {"accessible replace", Change::AccessibleReplace},
        {"accessible insert", Change::AccessibleInsert},
        {"accessible delete", Change::AccessibleDelete},
        {"accessible value", Change::AccessibleValue},
    };
    for (const Box &box : boxes) {
        for (const auto &[way, how] : ways) {
            // Gives names such as "Text1(0) typed" or "frmMondai Text1 dropped"; the prefix tells
            // the collection window's boxes from those of the main window.
            const QString row = (box.collection ? QStringLiteral("frmMondai ") : QString()) +
                                box.name + QLatin1Char(' ') + QLatin1String(way);
            QTest::newRow(qPrintable(row)) << box.collection << box.name << box.held << how;
        }
    }
}

void TestTextSync::everyChangeReachesTheModel()
{
    QFETCH(bool, collection);
    QFETCH(QString, name);
    QFETCH(ModelText, held);
    QFETCH(Change, how);

    model().setDiagonalMode(true); // shows Text6 and Text7
    QWidget *window = &main();
    if (collection) {
        window = openCollection();
        QVERIFY(window);
        // The collection window has just been opened by the click, so it is waited for before its
        // box is checked and sent events.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    auto *box = control<QLineEdit>(window, name);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isReadOnly());
    QCOMPARE(held(model()), box->text()); // the box shows the model

    const QString expected = change(box, how);
    // The box is compared before the model: a failure here means that the edit itself went
    // differently, a failure on the next line that the box did not pass its text on.
    QCOMPARE(box->text(), expected);
    QCOMPARE(held(model()), expected);
}

void TestTextSync::modelUpdateWritesNothingBack()
{
    // Opened before the spy is made, so that its Text3 exists for the update and the opening is
    // not counted.
    openCollection();
    QSignalSpy announced(&model(), &BoardModel::changed);
    {
        // Groups the five edits into one command. The inner block ends the scope before the
        // announcements are counted.
        UpdateScope scope(model());
        model().setCellText(10, QStringLiteral("6"));
        model().setText(Field::TB_NUN, QStringLiteral("5"));
        model().setSumBoxText(rowUnitIndex(1), QStringLiteral("12"));
        model().setHitListSlot(3, QStringLiteral("22"));
        EditCollectionBox(model(), CollectionBox::Text3, QStringLiteral("7"));
    }
    // One announcement for the command; the boxes showing it add none.
    QCOMPARE(announced.size(), 1);
    // A window that ignored the model would pass the count as well, so one box of each kind edited
    // is checked for its new text.
    QCOMPARE(control<QLineEdit>(&main(), QStringLiteral("Text1(10)"))->text(), QStringLiteral("6"));
    QCOMPARE(control<QLineEdit>(&main(), QStringLiteral("TB_NUN"))->text(), QStringLiteral("5"));
    QCOMPARE(control<QLineEdit>(&main(), QStringLiteral("Text4(0)"))->text(), QStringLiteral("12"));
    QCOMPARE(control<QLineEdit>(&main(), QStringLiteral("Text2(3)"))->text(), QStringLiteral("22"));
    QCOMPARE(
        control<QLineEdit>(m_program->owner.collectionWindow(), QStringLiteral("Text3"))->text(),
        QStringLiteral("7"));
}

void TestTextSync::accessibleDigitsAreFoundAsDuplicates()
{
    // On an empty board the two digits entered below are the only ones that can be duplicates.
    clearBoard(model());
    for (int index : {2, 6}) { // two cells of row 1
        auto *cell = control<QLineEdit>(&main(), indexedName("Text1", index));
        accessible(cell)->editableTextInterface()->replaceText(0, int(cell->text().size()),
                                                               QStringLiteral("5"));
    }
    QTest::mouseClick(control<QPushButton>(&main(), QStringLiteral("Command35")), Qt::LeftButton);
    const Color hit = model().colorSlots().ColorHit;
    // cellsColored numbers cells from 1, the controls count from 0: indexes 2 and 6 are cells 3
    // and 7.
    QCOMPARE(cellsColored(model(), hit), QList<int>({3, 7}));
    QCOMPARE(
        control<QLineEdit>(&main(), QStringLiteral("Text1(2)"))->palette().color(QPalette::Base),
        toQColor(hit));
}

void TestTextSync::accessibleProblemNumberIsRead()
{
    OpenFolder folder;
    const QString file = folder.path(QStringLiteral("problems.dat"));
    writeFile(file, sampleRecords(3));
    frmMondai *window = openCollection();
    QVERIFY(window);
    // The answer to the file question must be in place before the click, which asks it.
    m_program->files.answers = {file};
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("btnOPNFile")), Qt::LeftButton);

    auto *number = control<QLineEdit>(window, QStringLiteral("Text1"));
    accessible(number)->editableTextInterface()->replaceText(0, int(number->text().size()),
                                                             QStringLiteral("2"));
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
    // Compared with its padding: the number takes five characters, "2" and four spaces.
    QCOMPARE(model().text(Field::lblMondaiNum), QStringLiteral("2    "));
    QCOMPARE(model().text(Field::txtMondaiMemo).trimmed(), QStringLiteral("No.2"));
    // Here k is 0 and n is 2, so the digit is 2. Problems 1 and 3 would show 1 and 3, so this
    // tells which record was loaded.
    QCOMPARE(main().cellBox(0)->text(),
             QStringLiteral("2 ")); // cell k of problem n: (k + n) mod 10
}

// Only the four accessible ways; typing, input method and drop are not tried on a read-only cell
// here.
void TestTextSync::givenDigitRefusesAccessibleChange_data()
{
    QTest::addColumn<Change>("how");
    QTest::newRow("replace") << Change::AccessibleReplace;
    QTest::newRow("insert") << Change::AccessibleInsert;
    QTest::newRow("delete") << Change::AccessibleDelete;
    QTest::newRow("value") << Change::AccessibleValue;
}

// A read-only cell (a digit of a loaded problem) keeps its digit, in the
// window and in the model, whatever an assistive tool asks.
void TestTextSync::givenDigitRefusesAccessibleChange()
{
    QFETCH(Change, how);
    clearBoard(model());
    model().setCellText(40, QStringLiteral("3 "));
    model().setCellReadOnly(40, true);
    auto *cell = control<QLineEdit>(&main(), QStringLiteral("Text1(40)"));
    // Makes sure the flag has reached the box; otherwise the test would be trying an ordinary
    // cell.
    QVERIFY(cell->isReadOnly());
    QCOMPARE(cell->text(), QStringLiteral("3 "));

    // The returned text is ignored: it is what an editable box would hold, such as "3 8" after the
    // insert.
    change(cell, how);
    QCOMPARE(model().cellText(40), QStringLiteral("3 "));
    QCOMPARE(cell->text(), QStringLiteral("3 "));
}

QTEST_MAIN(TestTextSync)
#include "test_textsync.moc"
