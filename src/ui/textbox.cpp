#include "ui/textbox.h"

#include "ui/beyondclient.h"
#include "ui/cellaccess.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace sorabel {

void LineEditText::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && m_box->hasSelectedText()) {
        *startOffset = m_box->selectionStart();
        *endOffset = m_box->selectionEnd();
    }
}

int LineEditText::selectionCount() const
{
    return m_box->hasSelectedText() ? 1 : 0;
}

void LineEditText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        m_box->deselect();
}

void LineEditText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        m_box->setSelection(startOffset, endOffset - startOffset);
}

int LineEditText::cursorPosition() const
{
    return m_box->cursorPosition();
}

void LineEditText::setCursorPosition(int position)
{
    m_box->setCursorPosition(position);
}

QString LineEditText::text(int startOffset, int endOffset) const
{
    return m_box->text().mid(startOffset, endOffset - startOffset);
}

int LineEditText::characterCount() const
{
    return int(m_box->text().size());
}

QRect LineEditText::characterRect(int offset) const
{
    // Where the character stands in the box (or would, if the box could be
    // seen), from the left of its text.
    const QFontMetrics metrics = m_box->fontMetrics();
    const QString shown = m_box->text();
    const QRect contents = m_box->contentsRect();
    const int lineWidth = metrics.horizontalAdvance(shown);
    int start = contents.left();
    if (m_box->alignment() & Qt::AlignHCenter)
        start += qMax(0, (contents.width() - lineWidth) / 2);
    else if (m_box->alignment() & Qt::AlignRight)
        start += qMax(0, contents.width() - lineWidth);
    const int left = start + metrics.horizontalAdvance(shown.left(offset));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    const QRect local(left, contents.top(), width, contents.height());
    return QRect(m_box->mapToGlobal(local.topLeft()), local.size());
}

int LineEditText::offsetAtPoint(const QPoint &point) const
{
    return m_box->cursorPositionAt(m_box->mapFromGlobal(point));
}

void LineEditText::scrollToSubstring(int startIndex, int endIndex)
{
    m_box->setSelection(startIndex, endIndex - startIndex);
}

QString LineEditText::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void LineEditText::deleteText(int startOffset, int endOffset)
{
    edit(m_box->text().remove(startOffset, endOffset - startOffset));
}

void LineEditText::insertText(int offset, const QString &text)
{
    edit(m_box->text().insert(offset, text));
}

void LineEditText::replaceText(int startOffset, int endOffset, const QString &text)
{
    edit(m_box->text().replace(startOffset, endOffset - startOffset, text));
}

void LineEditText::edit(const QString &text)
{
    if (!m_box->isReadOnly())
        m_box->setText(text);
}

void addTextBoxState(const QLineEdit *box, QAccessible::State &state)
{
    state.editable = !box->isReadOnly();
    state.readOnly = box->isReadOnly();
    state.selectableText = true;
    if (box->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
}

LineEditInterface::LineEditInterface(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role), LineEditText(qobject_cast<QLineEdit *>(widget))
{
}

QLineEdit *LineEditInterface::lineEdit() const
{
    return qobject_cast<QLineEdit *>(widget());
}

void LineEditInterface::setText(QAccessible::Text t, const QString &text)
{
    if (t == QAccessible::Value && lineEdit())
        edit(text);
    else
        QAccessibleWidget::setText(t, text);
}

void *LineEditInterface::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface && lineEdit())
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface && lineEdit())
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

namespace {

// A visible line edit: Qt's role, name, value and state, our text reading.
class TextBoxInterface : public LineEditInterface
{
public:
    explicit TextBoxInterface(QLineEdit *box) : LineEditInterface(box, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override
    {
        const QLineEdit *box = lineEdit();
        if (t == QAccessible::Value)
            return box->echoMode() == QLineEdit::Normal ? box->text() : QString();
        QString found = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && found.isEmpty()) {
            // A box of spaces alone (a problem's empty description) says so.
            if (!box->text().isEmpty() && box->text().trimmed().isEmpty())
                return QStringLiteral("空白");
            // Any other box its placeholder (cells have an interface of
            // their own, in cellaccess).
            return box->placeholderText();
        }
        return found;
    }
    using LineEditText::text;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        addTextBoxState(lineEdit(), state);
        return state;
    }
};

QAccessibleInterface *textBoxFactory(const QString &, QObject *object)
{
    auto *box = qobject_cast<QLineEdit *>(object);
    if (!box || isMarkedBeyondClient(box) || isDescribedCell(box))
        return nullptr;
    return new TextBoxInterface(box);
}

// Text events a screen reader cannot use, and which would only crowd out the
// ones it can:
//  * Qt moves the focus in three steps: the box left deselects its text, the
//    box reached selects its own (after Tab), and only then is the focus
//    announced. A screen reader reads the first two as "Text unselected.",
//    the text and "selected" before the box's name, and then the selection
//    once more with the box. The selection and caret events of a box that
//    does not hold the focus, or whose focus is not announced yet, go.
//  * A command that rewrites the board sends two text events for each of the
//    81 cells and more for the tool boxes. Orca drops every event while more
//    than a hundred wait ("deluge"), the announcement of the command too, and
//    reads a box's text afresh whenever it comes to it; so the text changes
//    of a box without the focus go too.
QAccessible::UpdateHandler nextHandler = nullptr;
QPointer<QObject> announcedFocus;

bool isChatter(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    if (type == QAccessible::Focus) {
        announcedFocus = event->object();
        return false;
    }
    QObject *object = event->object();
    if (!qobject_cast<QLineEdit *>(object))
        return false;
    // A cell is read by its name (ui/cellaccess.h): its text events only
    // repeat it.
    if (isDescribedCell(object))
        return type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged;
    const bool focused = object == QApplication::focusWidget();
    switch (type) {
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        return !focused || object != announcedFocus;
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::ValueChanged:
        return !focused;
    default:
        return false;
    }
}

void forward(QAccessibleEvent *event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // Qt's own path to the screen reader, which runs when no handler is set.
    QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void quieterUpdate(QAccessibleEvent *event)
{
    if (isChatter(event))
        return;
    // A cell's name and description change with the board without events;
    // a screen reader that keeps what it read learns the current ones just
    // before the cell is announced (one that does not keeps nothing to mend).
    if (event->type() == QAccessible::Focus && isDescribedCell(event->object())) {
        QAccessibleEvent name(event->object(), QAccessible::NameChanged);
        forward(&name);
        QAccessibleEvent description(event->object(), QAccessible::DescriptionChanged);
        forward(&description);
    }
    forward(event);
}

void installQuieterUpdates()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    nextHandler = QAccessible::installUpdateHandler(quieterUpdate);
}

} // namespace

void describeTextBoxes(QWidget *window)
{
    QAccessible::installFactory(textBoxFactory);
    installQuieterUpdates();
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (isMarkedBeyondClient(box))
            continue;
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(box);
        if (made && !dynamic_cast<TextBoxInterface *>(made)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
            QAccessible::queryAccessibleInterface(box);
        }
    }
}

} // namespace sorabel
