#include "ui/captionfit.h"

#include "ui/beyondclient.h"

#include <QFontMetricsF>
#include <QLabel>

namespace sorabel {

namespace {

// Where the caption of `label` must end, in the parent's coordinates: at the
// label's right edge, or before the first sibling stacked above the label
// that reaches into the caption's line.
qreal rightLimit(const QLabel *label, const QList<QWidget *> &siblings)
{
    const QFontMetricsF metrics(label->font());
    const qreal top = label->y();
    const qreal bottom = top + metrics.height();
    qreal right = label->geometry().right() + 1;
    bool above = false;
    for (const QWidget *sibling : siblings) {
        if (sibling == label) {
            above = true;
            continue;
        }
        const QRect r = sibling->geometry();
        if (above && !sibling->isHidden() && r.left() > label->x() && r.left() < right &&
            r.top() < bottom && r.bottom() + 1 > top)
            right = r.left();
    }
    return right;
}

// Whether the caption's ink ends by `right` (a label's text starts at its
// top left corner).
bool endsBy(const QLabel *label, const QFont &font, qreal right)
{
    const QFontMetricsF metrics(font);
    // The advance is almost always the wider; the ink is measured only when
    // it is not enough.
    if (label->x() + metrics.horizontalAdvance(label->text()) <= right)
        return true;
    return label->x() + metrics.tightBoundingRect(label->text()).right() <= right;
}

} // namespace

void fitCaptions(QWidget *parent)
{
    const QList<QWidget *> siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *widget : siblings) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->wordWrap() || label->text().size() < 2 || liesBeyondClient(label))
            continue;
        const qreal right = rightLimit(label, siblings);
        QFont font = label->font();
        // Closer by a tenth of a pixel at a time, never by more than a pixel
        // and a half a character.
        for (int tenths = 1; !endsBy(label, font, right) && tenths <= 15; ++tenths)
            font.setLetterSpacing(QFont::AbsoluteSpacing, -tenths / 10.0);
        if (font != label->font())
            label->setFont(font);
    }
}

} // namespace sorabel
