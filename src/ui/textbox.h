// Text boxes as a screen reader reads them.
//
// Qt's own interface of a line edit reports an empty run of text attributes
// at every offset, and a screen reader that builds the line from the runs
// reads it one character short ("問題の説" for "問題の説明", nothing of a
// cell holding one digit). Every line edit of the program, Qt's dialogs'
// too, gets the interface below instead: Qt's text reading with one run of
// plain text over the whole line. An empty cell of the grid is described as
// "空白", so that it is heard as empty and not as silence, followed by its
// candidates when it shows any ("空白、候補 1 3 7").
#pragma once

#include "ui/accessibility.h"

#include <QAccessibleWidget>

class QLineEdit;

namespace sorabel {

// The text and editable-text interfaces of one line edit: reading by
// character, word or line, the caret, the selection, and edits made by an
// assistive tool (a read-only box keeps its text).
class LineEditText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit LineEditText(QLineEdit *box) : m_box(box) {}

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // One run of plain text over the whole line, whatever the offset.
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

    // The box's text as an assistive tool sets it.
    void edit(const QString &text);

private:
    QLineEdit *m_box;
};

// The state of a text box as Qt's own interface gives it.
void addTextBoxState(const QLineEdit *box, QAccessible::State &state);

// Gives every line edit made from now on the interface above (unless an
// interface of the controls beyond the client area takes it), and renews
// the interfaces Qt already made for the line edits inside `window`. The
// first call also stops the text events that a screen reader cannot use: those
// sent while the focus moves from box to box, before the focus itself is
// announced, and the text changes of boxes without the focus (textbox.cpp).
void describeTextBoxes(QWidget *window);

} // namespace sorabel
