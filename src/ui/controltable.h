// A window's controls as data: one row a control (its kind, name and index,
// its place in twips, caption, font, colours, the name a screen reader says
// and the labels that describe it), and the one builder that makes, places
// and names the controls of a table. The window wires the commands of the
// controls it gets back, in code beside its table.
#pragma once

#include "board/colorslots.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace sorabel {

enum class ControlKind {
    Label,
    Button, // graphical when it has a face colour
    TextBox,
    CheckBox,
    Option,   // an option button of a group
    ComboBox, // an image combo box
    ScrollBar,
    Picture,
    Cell, // a cell of the grid, Text1(index)
};

// A rectangle in twips: left, top, width, height.
struct Twips
{
    int left, top, width, height;
};

// "No colour of its own": the control shows its parent's or the system's.
constexpr Color NoColor = 0xFFFFFFFFu;

struct ControlRow
{
    ControlKind kind = ControlKind::Label;
    QString name;
    int index = -1; // the element of a control array; -1 for a single control
    Twips place{};
    QString caption;   // the caption, or a text box's initial text
    double points = 0; // the font size; 0 for the window's font
    bool bold = false;
    Color textColor = NoColor;
    // A label's own background, a text box's base, a button's face (which
    // makes it a graphical button).
    Color background = NoColor;
    // What a screen reader calls the control; empty for the words of its
    // labels or, without labels, its caption.
    QString accessibleName;
    QStringList labelledBy; // the labels that describe it, in reading order
    QString effect;         // what a screen reader says a command does
    bool hidden = false;    // hidden for the whole run
    bool wordWrap = false;  // a label whose caption runs on into further lines
    bool centred = false;   // a text box whose text is centred
    bool tabStop = false;   // a Tab stop that is none by its kind (a scroll bar)

    ControlRow &at(int i) { return index = i, *this; }
    ControlRow &font(double size, bool isBold = false)
    {
        points = size;
        bold = isBold;
        return *this;
    }
    ControlRow &text(Color color) { return textColor = color, *this; }
    ControlRow &back(Color color) { return background = color, *this; }
    ControlRow &named(const QString &spoken) { return accessibleName = spoken, *this; }
    ControlRow &describedBy(const QStringList &labels) { return labelledBy = labels, *this; }
    ControlRow &does(const QString &what) { return effect = what, *this; }
    ControlRow &hide() { return hidden = true, *this; }
    ControlRow &wrap() { return wordWrap = true, *this; }
    ControlRow &centre() { return centred = true, *this; }
    ControlRow &focusable() { return tabStop = true, *this; }

    QString objectName() const;
};

using ControlTable = std::vector<ControlRow>;

inline ControlRow control(ControlKind kind, const QString &name, Twips place,
                          const QString &caption = QString())
{
    ControlRow row;
    row.kind = kind;
    row.name = name;
    row.place = place;
    row.caption = caption;
    return row;
}

// The controls a builder made, by object name.
class BuiltControls
{
public:
    // The control named `name` (with `index`, an element of an array); a
    // name the table does not have stops the program, so a window that
    // wires a control its table lacks fails at once.
    QWidget *widget(const QString &name, int index = -1) const;
    template <typename T> T *get(const QString &name, int index = -1) const
    {
        T *typed = qobject_cast<T *>(widget(name, index));
        if (!typed)
            qFatal("control %s is of another kind", qPrintable(name));
        return typed;
    }

private:
    friend BuiltControls makeControls(QWidget *, const ControlTable &, const QFont &);
    QHash<QString, QWidget *> m_byName;
};

// Makes the controls of `table` in `parent`, in the order of the table (which
// is their Tab order and their stacking order), and places and names them.
// `windowFont` is the font of the rows that give none.
BuiltControls makeControls(QWidget *parent, const ControlTable &table, const QFont &windowFont);
// What a screen reader hears of the controls of `table` in `parent`: their
// names, each label tied to what it describes, the window's role, and those
// beyond the parent's rectangle marked (ui/beyondclient.h).
void describeControls(QWidget *parent, const ControlTable &table);
// Both: a window built in one step.
BuiltControls buildControls(QWidget *parent, const ControlTable &table, const QFont &windowFont);

} // namespace sorabel
