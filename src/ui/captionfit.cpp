#include "ui/captionfit.h"

#include <QFontMetricsF>
#include <QLabel>

namespace sorabel {

namespace {

// The ink of a label's caption, in the parent's coordinates (a label's text
// starts at its top left corner).
QRectF inkOf(const QLabel *label, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.tightBoundingRect(label->text())
        .translated(label->pos() + QPointF(0, metrics.ascent()));
}

// Whether the caption shows whole: inside the label and left of every
// sibling stacked above the label across the caption's line.
bool showsWhole(const QLabel *label, const QFont &font, const QList<QWidget *> &siblings)
{
    const QRectF ink = inkOf(label, font);
    qreal right = label->geometry().right() + 1;
    bool above = false;
    for (const QWidget *sibling : siblings) {
        if (sibling == label) {
            above = true;
            continue;
        }
        const QRect r = sibling->geometry();
        if (above && !sibling->isHidden() && r.left() > label->x() && r.top() <= ink.bottom() &&
            r.bottom() + 1 >= ink.top() && r.left() < right)
            right = r.left();
    }
    return ink.right() <= right;
}

} // namespace

void fitCaptions(QWidget *parent)
{
    const QList<QWidget *> siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *widget : siblings) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->wordWrap() || label->text().size() < 2)
            continue;
        QFont font = label->font();
        // Closer by a tenth of a pixel at a time, never by more than a pixel
        // and a half a character.
        for (int tenths = 1; !showsWhole(label, font, siblings) && tenths <= 15; ++tenths)
            font.setLetterSpacing(QFont::AbsoluteSpacing, -tenths / 10.0);
        if (font != label->font())
            label->setFont(font);
    }
}

} // namespace sorabel
