#include "ui/widgetkit.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>
#include <QtMath>

namespace sorabel {

int twips(int value)
{
    return qRound(value / 15.0);
}

QRect twipsRect(int left, int top, int width, int height)
{
    // Round the edges, not the size, so that neighbouring controls tile alike.
    const int x = twips(left);
    const int y = twips(top);
    return QRect(x, y, twips(left + width) - x, twips(top + height) - y);
}

QFont uiFont(double pointSize, bool bold)
{
    // The first family of the list that this system has, looked up once: a
    // family that is missing would cost a search for every font made from it.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *name :
             {"ＭＳ Ｐゴシック", "MS PGothic", "VL PGothic", "VL Gothic", "Noto Sans CJK JP"}) {
            if (families.contains(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        }
        return QString();
    }();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QColor toQColor(Color color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

void setBackground(QWidget *widget, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    palette.setColor(QPalette::Button, toQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setBaseColor(QWidget *widget, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, toQColor(color));
    widget->setPalette(palette);
}

template <typename W>
static W *place(W *widget, const QString &name, const QRect &geometry, const QFont &font)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    widget->setFont(font);
    return widget;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                  const QFont &font)
{
    auto *label = place(new QLabel(text, parent), name, geometry, font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font)
{
    auto *button = place(new QPushButton(text, parent), name, geometry, font);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QString &text,
                       const QRect &geometry, const QFont &font)
{
    // The text comes after the font, so that it is laid out once.
    auto *box = place(new QLineEdit(parent), name, geometry, font);
    box->setText(text);
    box->setCursorPosition(0);
    return box;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font)
{
    return place(new QCheckBox(text, parent), name, geometry, font);
}

QString indexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace sorabel
