#include "hints/duplicates.h"

#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"

namespace sorabel {

namespace {

// Paints both cells of every pair i < j of the unit whose values match: both
// cells filled, the first one's 16-bit FloorValue not 0, the second one's
// equal to it. A text that is not a number or a value beyond 16 bits matches
// nothing. A painted cell is never painted back.
//
// Rows are compared by value like every other unit, not by their texts: a
// given loaded from a collection file reads "5 " and a digit placed with the
// mouse reads "5", and that pair is the commonest repeat a user makes.
void scanUnit(BoardModel &model, int unit)
{
    const Unit &cells = unitCells(unit);
    const Color hit = model.colorSlots().ColorHit;
    for (int i = 0; i < 8; ++i) {
        const int p = CellIndex(cells[i]);
        const auto value = model.cellNumber(p).floor;
        if (!value || *value == 0)
            continue;
        for (int j = i + 1; j < 9; ++j) {
            const int q = CellIndex(cells[j]);
            if (model.cellNumber(q).floor == value) {
                model.setCellColor(p, hit);
                model.setCellColor(q, hit);
            }
        }
    }
}

void scanUnits(BoardModel &model, int first, int count)
{
    UpdateScope scope(model);
    for (int unit = first; unit < first + count; ++unit)
        scanUnit(model, unit);
}

} // namespace

void DupColumns(BoardModel &model)
{
    scanUnits(model, columnUnitIndex(1), 9);
}

void DupRows(BoardModel &model)
{
    scanUnits(model, rowUnitIndex(1), 9);
}

void DupMainDiagonal(BoardModel &model)
{
    scanUnits(model, MainDiagonalUnit, 1);
}

void DupAntiDiagonal(BoardModel &model)
{
    scanUnits(model, AntiDiagonalUnit, 1);
}

void DupBoxes(BoardModel &model)
{
    scanUnits(model, boxUnitIndex(1), 9);
}

void FindDuplicates(BoardModel &model)
{
    UpdateScope scope(model);
    ClearColors(model);
    DupColumns(model);
    DupRows(model);
    if (model.diagonalMode()) {
        DupMainDiagonal(model);
        DupAntiDiagonal(model);
    }
    DupBoxes(model);
    model.setPainting(Painting::Duplicates);
}

} // namespace sorabel
