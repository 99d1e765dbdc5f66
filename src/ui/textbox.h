// Text boxes as a screen reader reads them.
//
// Qt's own interface of a line edit reports an empty run of text attributes
// at every offset, and a screen reader that builds the line from the runs
// reads it one character short ("問題の説" for "問題の説明", nothing of a
// cell holding one digit). Every line edit of the program, Qt's dialogs'
// too, gets the interface below instead: Qt's text reading with one run of
// plain text over the whole line. (The cells of the grid have an interface
// of their own on the same text reading: cellaccess.h.)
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

// Qt's interface of a widget with the text interfaces above when the widget
// is a line edit: what the text boxes, the cells and the line edits beyond
// the client area have in common. A value an assistive tool sets is edited
// into the box.
class LineEditInterface : public QAccessibleWidget, public LineEditText
{
public:
    LineEditInterface(QWidget *widget, QAccessible::Role role);

    void setText(QAccessible::Text t, const QString &text) override;
    void *interface_cast(QAccessible::InterfaceType t) override;
    using LineEditText::text;

protected:
    // The widget as a line edit; null where it is another control.
    QLineEdit *lineEdit() const;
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
