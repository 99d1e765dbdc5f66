/*
 * Gives chosen widgets accessibility interfaces of their own in place of those Qt would make. The
 * describe functions install the factory and mark a widget in one of three sets; when Qt asks the
 * factory for an interface, the set holding the object decides the class. The factory has to be
 * installed before markAndRenew runs, because that call discards the old interface and asks for a
 * new one at once. Option buttons also have their group label stored in a table that
 * OptionInterface reads when asked for relations.
 */
#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPointer>

namespace sorabel {

namespace {

MarkedWidgets &windows()
{
    static auto *marked = new MarkedWidgets; // kept past every widget
    return *marked;
}

MarkedWidgets &fields()
{
    static auto *marked = new MarkedWidgets;
    return *marked;
}

class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget *window)
        : QAccessibleWidget(window, window->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                       : QAccessible::Window)
    {
    }
};

class FieldInterface : public QAccessibleWidget
{
public:
    explicit FieldInterface(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // The name is left to the base class, so an accessible name set on the label holds whatever
    // value it shows.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    Relations relations(QAccessible::Relation match) const override
    {
        return withBuddy(QAccessibleWidget::relations(match), widget(), match);
    }
};

// Where an option button stands in its group.
struct OptionPlace
{
    // Turns null when the label is destroyed, and relations() then leaves the group out.
    QPointer<QLabel> group;
    int position = 0;
    int count = 0;
};

// Keyed by address, so an entry has to go when its button does, or a later object at that address
// would inherit it.
QHash<const QObject *, OptionPlace> &optionPlaces()
{
    static auto *places = new QHash<const QObject *, OptionPlace>;
    return *places;
}

MarkedWidgets &options()
{
    static auto *marked = new MarkedWidgets;
    return *marked;
}

// An option button as Qt describes one, labelled by its group.
class OptionInterface : public QAccessibleWidget
{
public:
    explicit OptionInterface(QAbstractButton *option)
        : QAccessibleWidget(option, QAccessible::RadioButton)
    {
        // Lets the base class report objects connected to toggled(bool) as controlled by this
        // button.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text t) const override
    {
        // Its place in the group ("5 / 10") is not told: it only says the
        // digit of its name once more at every arrow key.
        if (t == QAccessible::Description)
            return QString();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations found;
        // A button without an entry yields a default OptionPlace, whose null group adds no label.
        const OptionPlace place = optionPlaces().value(object());
        if ((match & QAccessible::Label) && place.group)
            found.append({QAccessible::queryAccessibleInterface(place.group), QAccessible::Label});
        // Its own labels (the digit beside it) are its name, not its group.
        for (const auto &relation : QAccessibleWidget::relations(match))
            if (relation.second != QAccessible::Label)
                found.append(relation);
        return found;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // A press on a disabled button ends here without effect and is not passed to the base
        // class.
        if (name == pressAction()) {
            if (widget()->isEnabled())
                button()->click();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // qobject_cast, not a static cast: Qt may ask while a widget is being
    // destroyed, when it is no longer a button or label.
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (button && options().contains(object))
        return new OptionInterface(button);
    if (windows().contains(object))
        return new WindowInterface(static_cast<QWidget *>(object));
    auto *label = qobject_cast<QLabel *>(object);
    if (label && fields().contains(object))
        return new FieldInterface(label);
    // Null leaves the object to other factories and Qt's own interfaces.
    return nullptr;
}

} // namespace

Relations withBuddy(Relations found, const QWidget *widget, QAccessible::Relation match)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    // A widget that is no label, a label without a buddy, or a match without Labelled gets `found`
    // back unchanged.
    if (label && label->buddy() && (match & QAccessible::Labelled))
        found.append(
            {QAccessible::queryAccessibleInterface(label->buddy()), QAccessible::Labelled});
    return found;
}

void describeWindow(QWidget *window)
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
    // Windows to which Qt gives a role other than Client are left alone. Once renewed, the role is
    // Window or Dialog, so a second call does nothing.
    if (window->isWindow() && made && made->role() == QAccessible::Client) {
        QAccessible::installFactory(factory);
        markAndRenew<WindowInterface>(windows(), window);
    }
}

void describeAsOption(QAbstractButton *option, QLabel *group, int position, int count)
{
    QAccessible::installFactory(factory);
    // Stored before the interface is renewed, so that the new one finds its group from the start;
    // a repeated call replaces the entry.
    optionPlaces().insert(option, OptionPlace{group, position, count});
    QObject::connect(option, &QObject::destroyed,
                     [](QObject *gone) { optionPlaces().remove(gone); });
    markAndRenew<OptionInterface>(options(), option);
}

void describeAsField(QLabel *label)
{
    QAccessible::installFactory(factory);
    markAndRenew<FieldInterface>(fields(), label);
}

} // namespace sorabel
