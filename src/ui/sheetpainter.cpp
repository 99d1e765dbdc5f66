#include "ui/sheetpainter.h"

#include "ui/widgetkit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace sorabel {

namespace {

// The diagonals' tint: a light grey a black-and-white printer prints too.
const QColor DiagonalTint(0xDD, 0xDD, 0xDD);

} // namespace

QFont sheetDigitFont(double pointSize, bool bold)
{
    static const QString family = [] {
        for (const char *name : {"DejaVu Sans", "Arial", "Liberation Sans"}) {
            if (QFontDatabase::hasFamily(QString::fromUtf8(name)))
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

QFont sheetHeadingFont(double pointSize)
{
    return uiFont(pointSize, false);
}

SheetWriter::SheetWriter(QPagedPaintDevice &device, int perPage) : m_device(device)
{
    device.setPageOrientation(QPageLayout::Portrait);
    const QPageLayout layout = device.pageLayout();
    m_places = sheetPlaces(layout.fullRectPoints().size(), perPage);
    // The painter starts at the top left of the printable area.
    m_origin = layout.paintRectPoints().topLeft();
    m_failed = m_places.isEmpty();
}

QRectF SheetWriter::onDevice(const QRectF &points) const
{
    return QRectF((points.left() - m_origin.x()) * m_scale, (points.top() - m_origin.y()) * m_scale,
                  points.width() * m_scale, points.height() * m_scale);
}

bool SheetWriter::add(const SheetBoard &board)
{
    if (m_failed)
        return false;
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_device)) {
            m_failed = true;
            return false;
        }
        m_scale = m_device.logicalDpiX() / 72.0;
    }
    if (m_next == m_places.size()) {
        if (!m_device.newPage()) {
            m_failed = true;
            return false;
        }
        m_next = 0;
    }
    if (m_next == 0)
        ++m_pages;
    paintBoard(m_places[m_next++], board);
    return true;
}

bool SheetWriter::finish()
{
    if (!m_painter.isActive())
        return !m_failed;
    return m_painter.end() && !m_failed;
}

void SheetWriter::paintBoard(const SheetPlace &place, const SheetBoard &board)
{
    QPainter &p = m_painter;
    p.save();

    // The heading, one line after the other, cut short where it is too wide.
    const QFont heading = sheetHeadingFont(place.fontSize);
    p.setFont(heading);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(heading, &m_device);
    for (int i = 0; i < board.heading.size(); ++i) {
        const QRectF line =
            onDevice(QRectF(place.heading.left(), place.heading.top() + i * place.lineHeight,
                            place.heading.width(), place.lineHeight));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(board.heading[i], Qt::ElideRight, line.width()));
    }

    if (board.diagonal) {
        for (int i = 0; i < 81; ++i) {
            if (onDiagonal(i))
                p.fillRect(onDevice(sheetCellRect(place, i)), DiagonalTint);
        }
    }

    // Cell lines thin, box lines and the border thick.
    const QRectF grid = onDevice(place.grid);
    const double cell = grid.width() / 9;
    for (int k = 0; k <= 9; ++k) {
        const bool thick = k % 3 == 0;
        QPen pen(Qt::black, (thick ? place.thickLine() : place.thinLine()) * m_scale);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        const double x = grid.left() + k * cell;
        const double y = grid.top() + k * cell;
        p.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
        p.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
    }

    p.setPen(Qt::black);
    const QFont given = sheetDigitFont(place.digitSize(), true);
    const QFont typed = sheetDigitFont(place.digitSize(), false);
    const QFont candidate = sheetDigitFont(place.candidateSize(), false);
    for (int i = 0; i < 81; ++i) {
        const SheetCell &c = board.cells[i];
        if (c.digit != 0) {
            p.setFont(c.mark == SheetMark::Given ? given : typed);
            p.drawText(onDevice(sheetCellRect(place, i)), Qt::AlignCenter,
                       QString::number(c.digit));
        } else if (c.candidates != 0) {
            p.setFont(candidate);
            for (int d = 1; d <= 9; ++d) {
                if (c.candidates & candidateBit(d))
                    p.drawText(onDevice(sheetCandidateRect(place, i, d)), Qt::AlignCenter,
                               QString::number(d));
            }
        }
    }
    p.restore();
}

} // namespace sorabel
