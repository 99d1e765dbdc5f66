/*
 * Replaces the accessibility interfaces of marked windows and value labels. The describe functions
 * put a widget into one of two sets and renew its interface; Qt then asks the factory, which picks
 * the interface class by the set that holds the object.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace sorabel {

namespace {

MarkedWidgets &windows()
{
    static auto *marked = new MarkedWidgets; // kept past every widget
    return *marked;
}

// Never deleted, as with windows(): the handlers connected to each widget's destroyed signal still
// use the set.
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

// Membership in a set is what makes each cast valid, since fields() receives nothing but labels. A
// null result leaves the object to Qt's other factories and its defaults.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (windows().contains(object))
        return new WindowInterface(static_cast<QWidget *>(object));
    if (fields().contains(object))
        return new FieldInterface(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

Relations withBuddy(Relations found, const QWidget *widget, QAccessible::Relation match)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    // `match` is a set of flags, so the relation is added when Labelled is among those asked for.
    if (label && label->buddy() && (match & QAccessible::Labelled))
        found.append(
            {QAccessible::queryAccessibleInterface(label->buddy()), QAccessible::Labelled});
    return found;
}

void describeWindow(QWidget *window)
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
    // A window renewed earlier reports Window or Dialog instead of Client, so a second call
    // changes nothing.
    if (window->isWindow() && made && made->role() == QAccessible::Client) {
        QAccessible::installFactory(factory);
        markAndRenew<WindowInterface>(windows(), window);
    }
}

void describeAsField(QLabel *label)
{
    // Installed before the renewal, which queries a new interface at once and needs the factory to
    // supply it.
    QAccessible::installFactory(factory);
    markAndRenew<FieldInterface>(fields(), label);
}

} // namespace sorabel
