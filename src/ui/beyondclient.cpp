#include "ui/beyondclient.h"

#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/textbox.h"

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
class BeyondClientControl : public LineEditInterface
{
public:
    explicit BeyondClientControl(QWidget *widget) : LineEditInterface(widget, roleOf(widget)) {}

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
        if (const QLineEdit *box = lineEdit())
            addTextBoxState(box, state);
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

    using LineEditText::text;
};

QAccessibleInterface *beyondClientFactory(const QString &, QObject *object)
{
    if (!beyondClientControls().contains(object))
        return nullptr;
    return new BeyondClientControl(static_cast<QWidget *>(object));
}

} // namespace

bool isMarkedBeyondClient(const QObject *object)
{
    return beyondClientControls().contains(object);
}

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
        if (liesBeyondClient(widget) && !beyondClientControls().contains(widget) &&
            !isAnnouncer(widget))
            markAndRenew<BeyondClientControl>(beyondClientControls(), widget);
    }
}

} // namespace sorabel
