// The drawn sheets painted: each board at the place the core gives it, on a
// paged device (a printer, a PDF file), page after page as the boards come,
// so that a long print never holds more than the page being drawn.
#pragma once

#include "print/sheet.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

namespace sorabel {

// The digits' font, with a bold face of its own so that givens print bold
// and the user's digits regular (the Japanese gothic has none): DejaVu Sans
// on Debian, Arial on Windows.
QFont sheetDigitFont(double pointSize, bool bold);

// The headings' font: the gothic of the windows.
QFont sheetHeadingFont(double pointSize);

// Paints boards on a paged device, `perPage` to a portrait page of the size
// the device has. Painting begins with the first board, so that a print of
// no board leaves the device untouched (no job, no file).
class SheetWriter
{
public:
    SheetWriter(QPagedPaintDevice &device, int perPage);
    // The board in the next place, on a new page when the page is full.
    // False when the device cannot be painted on.
    bool add(const SheetBoard &board);
    // Ends the document; false when the device failed.
    bool finish();
    bool failed() const { return m_failed; }
    int pages() const { return m_pages; }

private:
    void paintBoard(const SheetPlace &place, const SheetBoard &board);
    QRectF onDevice(const QRectF &points) const;

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    QList<SheetPlace> m_places;
    QPointF m_origin;   // the painter's origin on the page, in points
    double m_scale = 1; // device units to a point
    int m_next = 0;     // the next place on the page
    int m_pages = 0;
    bool m_failed = false;
};

} // namespace sorabel
