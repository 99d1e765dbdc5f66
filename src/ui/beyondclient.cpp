#include "ui/beyondclient.h"

#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace sorabel {

namespace {

MarkedWidgets &beyondClientControls()
{
    static auto *controls = new MarkedWidgets; // kept past every widget
    return *controls;
}

// A caption as it reads: "&&" is an ampersand, a single "&" marks the mnemonic.
QString withoutMnemonic(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && ++i == caption.size())
            break;
        text += caption.at(i);
    }
    return text;
}

QAccessible::Role roleOf(QWidget *widget)
{
    if (qobject_cast<QCheckBox *>(widget))
        return QAccessible::CheckBox;
    if (qobject_cast<QAbstractButton *>(widget))
        return QAccessible::Button;
    if (qobject_cast<QLineEdit *>(widget))
        return QAccessible::EditableText;
    if (qobject_cast<QComboBox *>(widget))
        return QAccessible::ComboBox;
    if (qobject_cast<QLabel *>(widget))
        return QAccessible::StaticText;
    return QAccessible::Client;
}

// A control beyond the client area: a button, check box, text box, colour
// picker or label, described as Qt describes a visible one of its kind.
class BeyondClientControl : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit BeyondClientControl(QWidget *widget) : QAccessibleWidget(widget, roleOf(widget)) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                return withoutMnemonic(button->text());
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
            return QString();
        }
        if (t == QAccessible::Value) {
            if (const QLineEdit *box = lineEdit())
                return box->text();
            if (auto *combo = qobject_cast<QComboBox *>(widget()))
                return combo->currentText();
            return QString();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.offscreen = liesBeyondClient(widget());
        if (auto *check = qobject_cast<QCheckBox *>(widget())) {
            state.checkable = true;
            state.checked = check->isChecked();
        }
        if (const QLineEdit *box = lineEdit()) {
            state.editable = !box->isReadOnly();
            state.readOnly = box->isReadOnly();
            state.selectableText = true;
        }
        if (qobject_cast<QComboBox *>(widget()))
            state.hasPopup = true;
        return state;
    }

    // A label says which control it labels; a control finds its labels
    // through the widget interface.
    Relations relations(QAccessible::Relation match) const override
    {
        return withBuddy(QAccessibleWidget::relations(match), widget(), match);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (qobject_cast<QCheckBox *>(widget()))
            names << toggleAction();
        else if (qobject_cast<QAbstractButton *>(widget()))
            names << pressAction();
        else if (qobject_cast<QComboBox *>(widget()))
            names << showMenuAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        auto *button = qobject_cast<QAbstractButton *>(widget());
        auto *combo = qobject_cast<QComboBox *>(widget());
        if (button && (name == pressAction() || name == toggleAction()))
            button->animateClick(); // seen pressed, as Qt's own buttons are
        else if (combo && name == showMenuAction())
            combo->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && lineEdit())
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface && lineEdit())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A text box's text as an assistive tool sets it; a read-only box keeps its own.
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && lineEdit())
            edit(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    void deleteText(int startOffset, int endOffset) override
    {
        edit(lineEdit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        edit(lineEdit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        edit(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
    }

    // The text of a text box, for reading it by character, word or line.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && lineEdit()->hasSelectedText()) {
            *startOffset = lineEdit()->selectionStart();
            *endOffset = lineEdit()->selectionEnd();
        }
    }
    int selectionCount() const override { return lineEdit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            lineEdit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            lineEdit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return lineEdit()->cursorPosition(); }
    void setCursorPosition(int position) override { lineEdit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return lineEdit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(lineEdit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Where the character would be if the box could be seen.
        const QLineEdit *box = lineEdit();
        const QFontMetrics metrics = box->fontMetrics();
        const QString shown = box->text();
        const int left = metrics.horizontalAdvance(shown.left(offset));
        const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
        const QRect contents = box->contentsRect();
        const QRect local(contents.left() + left, contents.top(), width, contents.height());
        return QRect(box->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        lineEdit()->setSelection(startIndex, endIndex - startIndex);
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QLineEdit *lineEdit() const { return qobject_cast<QLineEdit *>(widget()); }
    void edit(const QString &text)
    {
        if (!lineEdit()->isReadOnly())
            lineEdit()->setText(text);
    }
};

QAccessibleInterface *beyondClientFactory(const QString &, QObject *object)
{
    if (!beyondClientControls().contains(object))
        return nullptr;
    return new BeyondClientControl(static_cast<QWidget *>(object));
}

} // namespace

bool liesBeyondClient(const QWidget *widget)
{
    const QWidget *client = widget->parentWidget();
    return client && !client->rect().intersects(widget->geometry());
}

void markIfBeyondClient(QWidget *control)
{
    if (!liesBeyondClient(control))
        return;
    QAccessible::installFactory(beyondClientFactory);
    beyondClientControls().insert(control);
}

void markBeyondClient(QWidget *client)
{
    QAccessible::installFactory(beyondClientFactory);
    for (QWidget *widget : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Those marked when they were placed have only had interfaces of ours.
        if (liesBeyondClient(widget) && !beyondClientControls().contains(widget))
            markAndRenew<BeyondClientControl>(beyondClientControls(), widget);
    }
}

} // namespace sorabel
