#include "hints/affectedareas.h"

#include "board/boardmodel.h"
#include "board/cellnumbers.h"
#include "board/grid.h"
#include "options/optionswindow.h"

namespace sorabel {

namespace {

const QString EndMark = QStringLiteral("*");

bool isLine(qint16 value)
{
    return value >= 1 && value <= 9;
}
bool isCellNo(qint16 value)
{
    return value >= 1 && value <= CellCount;
}

void paintCells(BoardModel &model, const Unit &cells, Color color)
{
    for (const int cellNo : cells)
        model.setCellColor(CellIndex(cellNo), color);
}

// The cell number a HitList entry names, or nothing when the entry is to be
// skipped. The judgement writes only "1".."81"; anything else that can stand
// in a slot is passed over without a message: BlankMark, a text that is not a
// number (the single space every slot holds before the first judgement), a
// number that does not fit 16 bits, 0 or below, and numbers above 81, which
// name no cell. A number text is read by RoundValue, so "1.5" names cell 2.
std::optional<qint16> listedCell(const QString &entry)
{
    const auto n = readCellNumber(entry).round;
    if (!n || !isCellNo(*n))
        return std::nullopt;
    return n;
}

} // namespace

// Each painter ignores arguments that name no line or cell, so a caller can
// never write outside the board.

void PaintColumn(BoardModel &model, qint16 column)
{
    if (isLine(column))
        paintCells(model, columnUnit(column), model.colorSlots().ColorArea);
}

void PaintRow(BoardModel &model, qint16 row)
{
    if (isLine(row))
        paintCells(model, rowUnit(row), model.colorSlots().ColorArea);
}

qint16 FindBox(qint16 cellNo)
{
    // The whole table is searched and the last match kept; every cell stands
    // in exactly one box, so this is that box. 0 for a number that is no cell.
    qint16 box = 0;
    for (qint16 b = 1; b <= 9; ++b) {
        for (int k = 1; k <= 9; ++k) {
            if (BoxCell(k, b) == cellNo)
                box = b;
        }
    }
    return box;
}

void PaintBox(BoardModel &model, qint16 cellNo)
{
    const qint16 box = FindBox(cellNo);
    if (box != 0)
        paintCells(model, boxUnit(box), model.colorSlots().ColorArea);
}

void PaintDiagonal(BoardModel &model, qint16 row, qint16 column)
{
    // r = c is tested first: the centre cell 41 lies on both diagonals and
    // paints the main one only.
    if (row == column)
        paintCells(model, mainDiagonal(), model.colorSlots().ColorArea);
    else
        paintCells(model, antiDiagonal(), model.colorSlots().ColorArea);
}

void AffectedAreas(BoardModel &model)
{
    UpdateScope scope(model);
    // Painting never touches HitList, so the list can be walked as it stands.
    // It may hold more than the 15 shown slots when the judged digit stands in
    // 15 or more cells; every slot is walked until "*".
    const QStringList entries = model.hitList();
    for (const QString &entry : entries) {
        if (entry == EndMark)
            break;
        const auto n = listedCell(entry);
        if (!n)
            continue;
        const qint16 c = static_cast<qint16>(columnOf(*n));
        const qint16 r = static_cast<qint16>(rowOf(*n));
        PaintColumn(model, c);
        PaintRow(model, r);
        PaintBox(model, *n);
        // The box is read for every listed cell, before the cell's place is
        // looked at: reading it is what loads the hidden options window.
        if (DiagonalBoxChecked(model) && (r + c == 10 || r == c))
            PaintDiagonal(model, r, c);
        model.setCellColor(CellIndex(*n), model.colorSlots().ColorHit);
    }
    // Run again after a judgement, it paints the same areas over the same
    // picture; the judgement's meaning of white stays.
    if (model.painting() != Painting::Judgement)
        model.setPainting(Painting::Areas);
}

} // namespace sorabel
