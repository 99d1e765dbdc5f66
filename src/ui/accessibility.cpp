#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QSet>

namespace sorabel {

namespace {

// The widgets that get one of the interfaces below; a widget leaves its set
// when it is destroyed.
class Marked
{
public:
    bool contains(const QObject *object) const { return m_objects.contains(object); }
    void insert(QWidget *widget)
    {
        if (m_objects.contains(widget))
            return;
        m_objects.insert(widget);
        QObject::connect(widget, &QObject::destroyed,
                         [this](QObject *gone) { m_objects.remove(gone); });
    }

private:
    QSet<const QObject *> m_objects;
};

Marked &windows()
{
    static auto *marked = new Marked; // kept past every widget
    return *marked;
}

Marked &fields()
{
    static auto *marked = new Marked;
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

    // A label that labels a control says so, as Qt's own labels do.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        QWidget *buddy = static_cast<QLabel *>(widget())->buddy();
        if (buddy && (match & QAccessible::Labelled))
            found.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled});
        return found;
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (windows().contains(object))
        return new WindowInterface(static_cast<QWidget *>(object));
    if (fields().contains(object))
        return new FieldInterface(static_cast<QLabel *>(object));
    return nullptr;
}

// Marks a widget for the factory above and replaces the interface Qt may
// have made for it already.
template <typename Interface> void renew(Marked &marked, QWidget *widget)
{
    QAccessible::installFactory(factory);
    marked.insert(widget);
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<Interface *>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        QAccessible::queryAccessibleInterface(widget);
    }
}

} // namespace

void describeWindow(QWidget *window)
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
    if (window->isWindow() && made && made->role() == QAccessible::Client)
        renew<WindowInterface>(windows(), window);
}

void describeAsField(QLabel *label)
{
    renew<FieldInterface>(fields(), label);
}

} // namespace sorabel
