// Small helpers shared by the windows: twip geometry, fonts, colors, and
// constructors for the plain controls every form is built from.
#pragma once

#include "board/hmodule01.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sorabel {

// Layout is written in twips; 15 twips make one logical pixel.
int twips(int value);
QRect twipsRect(int left, int top, int width, int height);

// The program's font family list: the Japanese gothic of Windows first, then a
// close match that Debian ships.
QFont uiFont(double pointSize, bool bold = false);

QColor toQColor(Color color);

// Fills a widget's background with a color (label, check box, window).
void setBackground(QWidget *widget, Color color);
// Sets the background of an editable box (the text field's base color).
void setBaseColor(QWidget *widget, Color color);

// Light cyan background of the program's windows and their labels.
constexpr Color FormBackground = 0x00FFFF80;

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                  const QFont &font);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font);
QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QString &text,
                       const QRect &geometry, const QFont &font);
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font);

// "Text1(40)": the object name of an element of a control array.
QString indexedName(const char *name, int index);

} // namespace sorabel
