#include "ui/widgetkit.h"

#include "ui/beyondclient.h"
#include "ui/captionfit.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace sorabel {

double exactTwips(int value)
{
    return value / 15.0;
}

int twips(int value)
{
    return qRound(exactTwips(value));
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
    // Asked of the font database by name, which knows a family by each of its
    // names: the list of families holds only the one of the user's language
    // ("VL Pゴシック" under a Japanese locale).
    static const QString family = [] {
        for (const char *name :
             {"ＭＳ Ｐゴシック", "MS PGothic", "VL PGothic", "VL Gothic", "Noto Sans CJK JP"}) {
            if (QFontDatabase::hasFamily(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        }
        return QString();
    }();
    // The layouts use a dozen sizes, each on many controls: each font is made
    // once. Never freed, so that no font outlives the application's font
    // cache only to be destroyed after it at exit.
    static auto *fonts = new QHash<QPair<double, bool>, QFont>;
    const auto key = qMakePair(pointSize, bold);
    auto found = fonts->constFind(key);
    if (found == fonts->cend()) {
        QFont font;
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        found = fonts->insert(key, font);
    }
    return *found;
}

QColor toQColor(Color color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

void setBackground(QWidget *widget, Color color)
{
    // The window role only: the button role stays the system's, for the
    // buttons, pickers and indicators of the window.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setControlColor(QWidget *widget, QPalette::ColorRole role, Color color)
{
    // Enabled states only: disabled, a control looks as the system draws it.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, toQColor(color));
    palette.setColor(QPalette::Inactive, role, toQColor(color));
    const QWidget *parent = widget->parentWidget();
    if (parent && palette == parent->palette()) {
        if (widget->testAttribute(Qt::WA_SetPalette))
            widget->setPalette(QPalette());
        // A class of its own colors (some platform themes give text boxes
        // one) still needs the palette.
        if (widget->palette() == palette)
            return;
    }
    widget->setPalette(palette);
}

void setBaseColor(QWidget *widget, Color color)
{
    setControlColor(widget, QPalette::Base, color);
}

namespace {

// The graphical command button. The style draws standard buttons; this one
// is drawn here, a flat face in its own color inside the classic raised
// border (sunken while pressed), so the face shows as it is given.
class GraphicalButton : public QPushButton
{
public:
    GraphicalButton(Color face, QWidget *parent) : QPushButton(parent), m_face(toQColor(face)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool sunken = isDown() || isChecked();
        const QBrush face(m_face);
        qDrawWinButton(&painter, rect(), palette(), sunken, &face);
        QRect textRect = rect().adjusted(2, 2, -2, -2);
        if (sunken)
            textRect.translate(1, 1);
        style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text(), QPalette::ButtonText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(3, 3, -3, -3);
            focus.backgroundColor = m_face;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    QColor m_face;
};

} // namespace

// Names and places a new control, in its font. Its caption or text is set
// after this: laid out once, in its own font, and the control's first
// accessibility event already finds it marked when it lies beyond the client
// area.
template <typename W>
static W *place(W *widget, const QString &name, const QRect &geometry, const QFont &font)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    widget->setFont(font);
    markIfBeyondClient(widget);
    return widget;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                  const QFont &font)
{
    auto *label = place(new QLabel(parent), name, geometry, font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    fitCaptionWhenPainted(label);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font, std::optional<Color> face)
{
    QPushButton *made = face ? new GraphicalButton(*face, parent) : new QPushButton(parent);
    auto *button = place(made, name, geometry, font);
    button->setAutoDefault(false);
    button->setText(text);
    fitCaptionWhenPainted(button);
    return button;
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &geometry,
                       const QFont &font)
{
    return place(new QLineEdit(parent), name, geometry, font);
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font)
{
    auto *box = place(new QCheckBox(parent), name, geometry, font);
    box->setText(text);
    fitCaptionWhenPainted(box);
    return box;
}

QString indexedName(const char *name, int index)
{
    // Made for every element of every control array while a window is built,
    // so the digits are written here instead of through the locale.
    char digits[16];
    int count = 0;
    unsigned value = unsigned(index);
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    QString result;
    result.reserve(qsizetype(qstrlen(name)) + count + 2);
    result += QLatin1String(name);
    result += QLatin1Char('(');
    while (count > 0)
        result += QLatin1Char(digits[--count]);
    result += QLatin1Char(')');
    return result;
}

void showText(QLineEdit *box, const QString &text)
{
    if (box->text() != text) {
        box->setText(text);
        box->setCursorPosition(0);
    }
}

} // namespace sorabel
