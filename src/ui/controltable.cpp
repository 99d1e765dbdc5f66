#include "ui/controltable.h"

#include "ui/accessibility.h"
#include "ui/beyondclient.h"
#include "ui/celledit.h"
#include "ui/textbox.h"
#include "ui/widgetkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace sorabel {

QString ControlRow::objectName() const
{
    return index < 0 ? name : indexedName(qPrintable(name), index);
}

QWidget *BuiltControls::widget(const QString &name, int index) const
{
    const QString key = index < 0 ? name : indexedName(qPrintable(name), index);
    QWidget *found = m_byName.value(key);
    if (!found)
        qFatal("no control %s in the window's table", qPrintable(key));
    return found;
}

namespace {

// Places a control that the kit below does not make.
template <typename W> W *placed(W *widget, const ControlRow &row, const QRect &geometry)
{
    widget->setObjectName(row.objectName());
    widget->setGeometry(geometry);
    return widget;
}

QWidget *make(QWidget *parent, const ControlRow &row, const QFont &windowFont)
{
    const QString name = row.objectName();
    const QRect geometry =
        twipsRect(row.place.left, row.place.top, row.place.width, row.place.height);
    const QFont font = row.points > 0 ? uiFont(row.points, row.bold) : windowFont;
    switch (row.kind) {
    case ControlKind::Label: {
        QLabel *label = makeLabel(parent, name, row.caption, geometry, font);
        if (row.textColor != NoColor)
            setControlColor(label, QPalette::WindowText, row.textColor);
        if (row.background != NoColor)
            setBackground(label, row.background);
        if (row.wordWrap)
            label->setWordWrap(true);
        return label;
    }
    case ControlKind::Button: {
        const std::optional<Color> face =
            row.background != NoColor ? std::optional<Color>(row.background) : std::nullopt;
        QPushButton *button = makeButton(parent, name, row.caption, geometry, font, face);
        if (row.hidden)
            button->hide();
        return button;
    }
    case ControlKind::TextBox: {
        QLineEdit *box = makeTextBox(parent, name, geometry, font);
        if (row.background != NoColor)
            setBaseColor(box, row.background);
        if (row.centred)
            box->setAlignment(Qt::AlignCenter);
        if (!row.caption.isEmpty())
            box->setText(row.caption);
        return box;
    }
    case ControlKind::CheckBox:
        return makeCheckBox(parent, name, row.caption, geometry, font);
    case ControlKind::Option: {
        auto *option = placed(new QRadioButton(row.caption, parent), row, geometry);
        option->setFont(font);
        return option;
    }
    case ControlKind::ComboBox: {
        auto *picker = placed(new QComboBox(parent), row, geometry);
        picker->setIconSize(QSize(16, 16));
        return picker;
    }
    case ControlKind::ScrollBar: {
        auto *bar = placed(new QScrollBar(Qt::Vertical, parent), row, geometry);
        if (row.tabStop)
            bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    case ControlKind::Picture:
        return placed(new QLabel(parent), row, geometry);
    case ControlKind::Cell: {
        auto *cell = placed(new CellEdit(row.index, parent), row, geometry);
        cell->setFont(font);
        if (row.textColor != NoColor)
            setControlColor(cell, QPalette::Text, row.textColor);
        return cell;
    }
    }
    return nullptr;
}

} // namespace

BuiltControls makeControls(QWidget *parent, const ControlTable &table, const QFont &windowFont)
{
    BuiltControls built;
    built.m_byName.reserve(qsizetype(table.size()));
    for (const ControlRow &row : table) {
        QWidget *widget = make(parent, row, windowFont);
        // A control made in a window that already shows is shown with it.
        if (parent->isVisible() && !row.hidden)
            widget->show();
        built.m_byName.insert(widget->objectName(), widget);
    }
    return built;
}

void describeControls(QWidget *parent, const ControlTable &table)
{
    QHash<QString, QWidget *> widgets;
    QHash<QString, const ControlRow *> rows;
    for (QWidget *widget : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        widgets.insert(widget->objectName(), widget);
    for (const ControlRow &row : table)
        rows.insert(row.objectName(), &row);

    // What a screen reader hears: the name of the row, else the words of the
    // labels that describe it, read in order; each of those labels is tied
    // to the control, so it is read as part of it and not again on its own.
    for (const ControlRow &row : table) {
        QWidget *widget = widgets.value(row.objectName());
        QString spoken = row.accessibleName;
        for (const QString &labelName : row.labelledBy) {
            auto *label = qobject_cast<QLabel *>(widgets.value(labelName));
            if (!label || !rows.contains(labelName))
                qFatal("no label %s in the window's table", qPrintable(labelName));
            label->setBuddy(widget);
            if (row.accessibleName.isEmpty())
                spoken += rows.value(labelName)->caption;
        }
        if (!spoken.isEmpty())
            widget->setAccessibleName(spoken);
        if (!row.effect.isEmpty())
            widget->setAccessibleDescription(row.effect);
        // A label with a name of its own shows a value.
        if (row.kind == ControlKind::Label && !row.accessibleName.isEmpty())
            describeAsField(static_cast<QLabel *>(widget));
    }
    describeWindow(parent);
    markBeyondClient(parent);
    describeTextBoxes(parent);
}

BuiltControls buildControls(QWidget *parent, const ControlTable &table, const QFont &windowFont)
{
    BuiltControls built = makeControls(parent, table, windowFont);
    describeControls(parent, table);
    return built;
}

} // namespace sorabel
