// What a screen reader hears beyond Qt's own interfaces.
//
//  * A window of the program built on a plain widget is a "client" to Qt,
//    which the desktop's accessibility bus reads as a filler: it is announced
//    as a window, or as a dialog when it is one.
//  * A label that shows a value (the problem number) is named for what it
//    shows; the value it shows is its value, so that an empty one still says
//    what it is.
//
// Also the pieces these and the interface of the controls beyond the client
// area (ui/beyondclient.h) share: the set of widgets a factory gives one to,
// the replacing of an interface Qt made first, and a label's relation to the
// control it labels.
#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace sorabel {

void describeWindow(QWidget *window);
void describeAsField(QLabel *label);
// An option button of a group that `group` labels, at `position` of `count`
// (from 1): its name stays its own, its label relation names the group, as a
// screen reader reads a radio group's label. Its place in the group is kept
// but not told: as a description it only repeated the digit at every arrow.
void describeAsOption(QAbstractButton *option, QLabel *group, int position, int count);

// The widgets that get one of our interfaces. Qt asks a factory for every
// interface it makes, so the factory looks a widget up in a set rather than
// a property found by name; a widget leaves the set when it is destroyed.
class MarkedWidgets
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

// Marks `widget` in `marked` and drops the interface Qt may have made for it
// while it was built (unless it is an `Interface` already), so that the
// factory makes the next one.
template <typename Interface> void markAndRenew(MarkedWidgets &marked, QWidget *widget)
{
    marked.insert(widget);
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<Interface *>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        QAccessible::queryAccessibleInterface(widget);
    }
}

// A label's relations with the Labelled relation to its buddy added, as Qt's
// own labels report it; `widget` is the interface's widget, `found` what
// QAccessibleWidget::relations gave.
using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;
Relations withBuddy(Relations found, const QWidget *widget, QAccessible::Relation match);

} // namespace sorabel
