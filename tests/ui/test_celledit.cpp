// A cell as the user edits it: one line whatever is pasted, dropped or
// committed by an input method; no input-method text in a read-only cell; no
// selection left by a double click.
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMimeData>
#include <QTest>

using namespace sorabel;

// Makes the type known to Qt's metatype system, so that it can be a column of test data and be
// fetched again.
Q_DECLARE_METATYPE(QKeyCombination)

class TestCellEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pasteKeepsTheFirstLine_data();
    void pasteKeepsTheFirstLine();
    void dropKeepsTheFirstLine();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void readOnlyCellTakesNoInputMethodText_data();
    void readOnlyCellTakesNoInputMethodText();
    void doubleClickSelectsNothing_data();
    void doubleClickSelectsNothing();

private:
    // Valid only between init() and cleanup(), while m_program holds a program.
    BoardModel &model() { return m_program->owner.model(); }
    // The cell Text1(index), emptied, with the focus.
    CellEdit *emptyCell(int index)
    {
        // An untouched cell holds a blank mark, which could mix with the text put in. Emptying it
        // first lets the tests compare the whole text.
        model().setCellText(index, QString());
        CellEdit *cell = m_program->owner.mainWindow().cellBox(index);
        cell->setFocus();
        return cell;
    }
    static bool imEnabled(CellEdit *cell)
    {
        // The same query Qt's input methods send to a focused widget. sendEvent() returns only
        // after the widget has answered, so the result can be read at once.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(cell, &query);
        return query.value(Qt::ImEnabled).toBool();
    }
    std::unique_ptr<fixture::ShownProgram> m_program;
};

void TestCellEdit::init()
{
    // A new program for each row, so the read-only state, the chosen option and the cell texts
    // start afresh.
    m_program = std::make_unique<fixture::ShownProgram>();
    QVERIFY(m_program->exposed());
}

void TestCellEdit::cleanup()
{
    m_program.reset();
}

void TestCellEdit::pasteKeepsTheFirstLine_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("cell");
    // Two shortcuts for pasting, so that the rule is shown not to hang on one of them.
    const QKeyCombination ctrlV(Qt::ControlModifier, Qt::Key_V);
    const QKeyCombination shiftInsert(Qt::ShiftModifier, Qt::Key_Insert);
    QTest::newRow("line feed") << "4\n5" << ctrlV << "4";
    QTest::newRow("line feed, shift+insert") << "4\n5" << shiftInsert << "4";
    QTest::newRow("carriage return and line feed") << "4\r\n5" << ctrlV << "4";
    QTest::newRow("carriage return") << "4\r5" << ctrlV << "4";
    QTest::newRow("line separator") << QStringLiteral("4\u20285") << ctrlV << "4";
    // Without a line break nothing is cut: the inner space and the letter stay.
    QTest::newRow("one line as it is") << "12 x" << ctrlV << "12 x";
    // The first line counts even when it is empty; the 5 is not moved up to take its place.
    QTest::newRow("an empty first line") << "\n5" << ctrlV << "";
}

// Goes through the clipboard and a key press, as a user would, and then looks at both the widget
// and the model. A cut made only on screen would leave the second line in the model.
void TestCellEdit::pasteKeepsTheFirstLine()
{
    QFETCH(QString, clipboard);
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, cell);
    CellEdit *box = emptyCell(30);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(box, keys.key(), keys.keyboardModifiers());
    QCOMPARE(box->text(), cell);
    QCOMPARE(model().cellText(30), cell);
}

void TestCellEdit::dropKeepsTheFirstLine()
{
    CellEdit *box = emptyCell(40);
    // Must outlive both events, which keep only a pointer to it.
    QMimeData data;
    data.setText(QStringLiteral("4\n5"));
    const QPointF centre = QRectF(box->rect()).center();
    // A real drag enters a widget before it drops, so the same order is kept here.
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(box->text(), QStringLiteral("4"));
    QCOMPARE(model().cellText(40), QStringLiteral("4"));
}

// What a Japanese input method commits, into a cell that takes typing.
void TestCellEdit::inputMethodCommit_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("cell");
    // Full-width characters are kept as committed, not turned into ASCII.
    QTest::newRow("full-width digit") << "５"
                                      << "５";
    QTest::newRow("full-width decimal") << "２．５"
                                        << "２．５";
    QTest::newRow("full-width negative") << "－３"
                                         << "－３";
    // The commit string is cut at the line break just as pasted text is.
    QTest::newRow("two lines") << "４\n５"
                               << "４";
}

void TestCellEdit::inputMethodCommit()
{
    QFETCH(QString, commit);
    QFETCH(QString, cell);
    CellEdit *box = emptyCell(50);
    // Checked first, so that a cell refusing input methods fails here rather than as a wrong text
    // below.
    QVERIFY(imEnabled(box));
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(box, &event);
    QCOMPARE(box->text(), cell);
    QCOMPARE(model().cellText(50), cell);
}

// A given digit of a loaded problem: typing through the input method leaves
// it as it is, and the cell tells input methods that it takes no text.
void TestCellEdit::readOnlyCellTakesNoInputMethodText_data()
{
    // Borrows the rows of the other test. Only "commit" is fetched, since the cell must keep its
    // own text whatever is committed.
    inputMethodCommit_data();
}

void TestCellEdit::readOnlyCellTakesNoInputMethodText()
{
    QFETCH(QString, commit);
    // The trailing space shows that the text is left exactly as it was, not trimmed or rewritten.
    model().setCellText(60, QStringLiteral("7 "));
    model().setCellReadOnly(60, true);
    CellEdit *box = m_program->owner.mainWindow().cellBox(60);
    box->setFocus();
    QVERIFY(box->isReadOnly());

    // First the text still being composed, then the commit: the two stages of input-method typing,
    // and neither may change the cell.
    QInputMethodEvent composing(commit, {});
    QApplication::sendEvent(box, &composing);
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(box, &event);
    QCOMPARE(box->text(), QStringLiteral("7 "));
    QCOMPARE(model().cellText(60), QStringLiteral("7 "));
    QVERIFY(!imEnabled(box));

    // Unlocked (ClearDigits), it takes the text again.
    model().setCellReadOnly(60, false);
    // Asked again after unlocking, so the answer must follow the present state and not the one at
    // creation.
    QVERIFY(imEnabled(box));
}

void TestCellEdit::doubleClickSelectsNothing_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("cell");
    QTest::newRow("digit 5 chosen") << 5 << "5";
    // Option 0 writes two spaces, not an empty text.
    QTest::newRow("blank chosen") << 0 << "  ";
}

// A double click puts the chosen option into the cell in place of what it held. QLineEdit would by
// itself select the word under the pointer, so the absence of a selection is checked both in the
// widget's state and in its picture.
void TestCellEdit::doubleClickSelectsNothing()
{
    QFETCH(int, option);
    QFETCH(QString, cell);
    model().setSelectedOption(option);
    // An 8 differs from both expected results, so a double click that did nothing would fail.
    model().setCellText(20, QStringLiteral("8"));
    CellEdit *box = m_program->owner.mainWindow().cellBox(20);
    QTest::mouseDClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), cell);
    QCOMPARE(model().cellText(20), cell);
    QVERIFY(box->hasFocus());
    QVERIFY(!box->hasSelectedText());
    // As drawn: the cell's colour, the digit, no highlight.
    const QColor highlight = box->palette().color(QPalette::Highlight);
    // Draws the widget into an image and compares each pixel with the highlight colour exactly;
    // one match fails the row and gives its position.
    const QImage image = box->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(QColor(image.pixel(x, y)) != highlight,
                     qPrintable(QStringLiteral("highlight at %1,%2").arg(x).arg(y)));
}

QTEST_MAIN(TestCellEdit)
#include "test_celledit.moc"
