// Small helpers shared by the windows: twip geometry, fonts, colors, and
// constructors for the plain controls every form is built from.
#pragma once

#include "board/colorslots.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sorabel {

// Layout is written in twips; 15 twips make one logical pixel.
double exactTwips(int value);
int twips(int value); // rounded to whole pixels
QRect twipsRect(int left, int top, int width, int height);

// The program's font family list: the Japanese gothic of Windows first, then a
// close match that Debian ships.
QFont uiFont(double pointSize, bool bold = false);

QColor toQColor(Color color);

// Fills a window's background with a color. Its labels, options and check
// boxes show it through, and its buttons keep the system button color.
void setBackground(QWidget *widget, Color color);
// Gives a control a color of its own for one role of its palette (its text,
// its base). A control whose colors all equal its parent's inherits them
// instead of keeping a palette of its own.
void setControlColor(QWidget *widget, QPalette::ColorRole role, Color color);
// The background of an editable box (the text field's base color).
void setBaseColor(QWidget *widget, Color color);

// Light cyan background of the program's windows and their labels.
constexpr Color FormBackground = 0x00FFFF80;
constexpr Color Black = 0x00000000;

// The labels, buttons and check boxes made here fit their caption to their
// room (ui/captionfit.h).
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                  const QFont &font);
// A button with a face colour is a graphical button: its face is that flat
// colour inside a raised border. Without one it is a standard button.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font,
                        std::optional<Color> face = std::nullopt);
// An empty text box.
QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &geometry,
                       const QFont &font);
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font);

// Shows a model text in a box, from its start; an equal text is left alone, so
// the caret of a box being edited does not jump.
void showText(QLineEdit *box, const QString &text);

// "Text1(40)": the object name of an element of a control array.
QString indexedName(const char *name, int index);

} // namespace sorabel
