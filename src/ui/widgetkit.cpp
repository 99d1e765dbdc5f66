#include "ui/widgetkit.h"

#include "ui/beyondclient.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <QtMath>
#include <qdrawutil.h>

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

// The narrowest stretch a caption is drawn in (per cent of the normal width).
constexpr int NarrowestStretch = 50;

QString captionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return QString();
}

// The width the control leaves its caption in a font. A label's is its
// contents, up to the first control stacked above it that covers the
// caption's line (a transparent label covers nothing); a button's is the area
// its style draws the text in, inside the frame or beside the indicator.
int captionRoom(const QWidget *control, const QFont &font)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const int margin = label->margin();
        QRect line = label->contentsRect()
                         .adjusted(margin, margin, -margin, -margin)
                         .translated(label->pos());
        if (!label->wordWrap())
            line.setHeight(qMin(line.height(), QFontMetrics(font).height()));
        int room = line.width();
        const QObjectList &siblings = label->parent()->children();
        for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (!above || above->isHidden() || qobject_cast<const QLabel *>(above))
                continue;
            const QRect covering = above->geometry();
            if (covering.intersects(line) && covering.left() > line.left())
                room = qMin(room, covering.left() - line.left());
        }
        return room;
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button)
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

// The width of the caption in a font: its longest line when the label wraps;
// a button draws the "&" of a mnemonic as an underline, not as a character.
int captionWidth(const QWidget *control, const QFont &font, const QString &text, int room)
{
    const QFontMetrics metrics(font);
    const auto *label = qobject_cast<const QLabel *>(control);
    if (label && label->wordWrap())
        return metrics.boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), Qt::TextWordWrap, text)
            .width();
    if (!label)
        return metrics.size(Qt::TextShowMnemonic, text).width();
    return metrics.horizontalAdvance(text);
}

// Condenses the control's font when its caption is wider than its room.
void fitCaption(QWidget *control)
{
    const QString text = captionOf(control);
    QFont font = control->font();
    const int room = captionRoom(control, font);
    if (text.isEmpty() || room <= 0)
        return;
    const int width = captionWidth(control, font, text, room);
    if (width <= room)
        return;
    // Glyph widths do not scale exactly with the stretch: narrow on until it fits.
    int stretch = qMax(NarrowestStretch, 100 * room / width);
    font.setStretch(stretch);
    while (stretch > NarrowestStretch && captionWidth(control, font, text, room) > room)
        font.setStretch(--stretch);
    control->setFont(font);
}

// Fits a control's caption just before the control is first painted: by then
// its window is built, so the controls stacked above it and its word wrap are
// known, and a control that is never drawn (beyond the client area) costs no
// measuring.
class CaptionFitter : public QObject
{
public:
    using QObject::QObject;

    static void watch(QWidget *control)
    {
        static QPointer<CaptionFitter> fitter;
        if (!fitter)
            fitter = new CaptionFitter(QCoreApplication::instance());
        control->installEventFilter(fitter);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            fitCaption(static_cast<QWidget *>(watched));
        }
        return false;
    }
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
    CaptionFitter::watch(label);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font)
{
    auto *button = place(new QPushButton(parent), name, geometry, font);
    button->setAutoDefault(false);
    button->setText(text);
    CaptionFitter::watch(button);
    return button;
}

QPushButton *makeGraphicalButton(QWidget *parent, const QString &name, const QString &text,
                                 const QRect &geometry, const QFont &font, Color face)
{
    auto *button = place(new GraphicalButton(face, parent), name, geometry, font);
    button->setAutoDefault(false);
    button->setText(text);
    CaptionFitter::watch(button);
    return button;
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QString &text,
                       const QRect &geometry, const QFont &font)
{
    auto *box = place(new QLineEdit(parent), name, geometry, font);
    showText(box, text); // a new box is empty: an empty text costs nothing
    return box;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &text,
                        const QRect &geometry, const QFont &font)
{
    auto *box = place(new QCheckBox(parent), name, geometry, font);
    box->setText(text);
    CaptionFitter::watch(box);
    return box;
}

QString indexedName(const char *name, int index)
{
    // Made for every element of every control array while a window is built,
    // so the digits are written here instead of through the locale.
    char digits[16];
    int count = 0;
    unsigned value = index < 0 ? 0u - unsigned(index) : unsigned(index);
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (index < 0)
        digits[count++] = '-';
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
