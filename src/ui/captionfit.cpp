#include "ui/captionfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace sorabel {

namespace {

// The narrowest stretch a caption is drawn in (per cent of the normal width).
constexpr int NarrowestStretch = 50;
// Pixels kept clear between a label's caption and a control over its line
// ("影響を受ける領域の色" and its picker), so the two do not touch.
constexpr int CoveredGap = 2;

QString captionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return QString();
}

// The width the control leaves its caption in a font. A label's is its
// contents, up to a little before the first control stacked above it that
// covers the caption's line (a transparent label covers nothing); a button's
// is the area its style draws the text in, inside the frame or beside the
// indicator.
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
                room = qMin(room, covering.left() - CoveredGap - line.left());
        }
        return room;
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button)
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents = qobject_cast<const QCheckBox *>(button)
                                            ? QStyle::SE_CheckBoxContents
                                            : QStyle::SE_PushButtonContents;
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

// Condenses the control's font when `widthIn(font)` is wider than `room`.
template <typename Width> void condenseToFit(QWidget *control, int room, Width widthIn)
{
    QFont font = control->font();
    const int width = widthIn(font);
    if (room <= 0 || width <= room)
        return;
    // Glyph widths do not scale exactly with the stretch: narrow on until it fits.
    int stretch = qMax(NarrowestStretch, 100 * room / width);
    font.setStretch(stretch);
    while (stretch > NarrowestStretch && widthIn(font) > room)
        font.setStretch(--stretch);
    control->setFont(font);
}

// Condenses the control's font when its caption is wider than its room.
void fitCaption(QWidget *control)
{
    const QString text = captionOf(control);
    if (text.isEmpty())
        return;
    const int room = captionRoom(control, control->font());
    condenseToFit(control, room,
                  [&](const QFont &font) { return captionWidth(control, font, text, room); });
}

// The room a text box leaves its text: inside its frame and the line edit's
// own margin of 2 pixels on either side.
int textRoom(const QLineEdit *box)
{
    constexpr int LineEditMargin = 2;
    const int frame =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins margins = box->textMargins();
    return box->width() - 2 * (frame + LineEditMargin) - margins.left() - margins.right();
}

// Removes itself from a text box at its first paint and fits the box's font
// to the widest text the box is made for.
class TextFitter : public QObject
{
public:
    TextFitter(QLineEdit *box, const QString &widest) : QObject(box), m_widest(widest)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *box = static_cast<QLineEdit *>(watched);
            box->removeEventFilter(this);
            condenseToFit(box, textRoom(box), [this](const QFont &font) {
                return QFontMetrics(font).horizontalAdvance(m_widest);
            });
            deleteLater();
        }
        return false;
    }

private:
    QString m_widest;
};

// Removes itself from each control at its first paint and fits its caption.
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

void fitCaptionWhenPainted(QWidget *control)
{
    CaptionFitter::watch(control);
}

void fitTextWhenPainted(QLineEdit *box, const QString &widest)
{
    new TextFitter(box, widest);
}

} // namespace sorabel
