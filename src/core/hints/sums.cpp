#include "hints/sums.h"

#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "board/readings.h"

namespace sorabel {

namespace {

// A row, column or diagonal sum above this is marked: 45 = 1 + 2 + ... + 9.
constexpr int DigitTotal = 45;

// The unit that a LineCode selects; -1 for an unused code (9, or outside 0..20).
int unitOfLine(qint16 lineCode)
{
    if (lineCode >= rowLine(1) && lineCode <= rowLine(9))
        return rowUnitIndex(lineCode + 1);
    if (lineCode >= columnLine(1) && lineCode <= columnLine(9))
        return columnUnitIndex(lineCode - 9);
    if (lineCode == MainDiagonalLine)
        return MainDiagonalUnit;
    if (lineCode == AntiDiagonalLine)
        return AntiDiagonalUnit;
    return -1;
}

// The sum of a unit: every filled cell adds its 16-bit RoundValue. A cell whose
// text is not a number, or whose rounded value does not fit 16 bits, adds
// nothing. Nine 16-bit values always fit an int, so the true total is kept.
int unitTotal(const BoardModel &model, int unit)
{
    int total = 0;
    for (const int cellNo : unitCells(unit))
        total += model.cellNumber(CellIndex(cellNo)).round.value_or(0);
    return total;
}

} // namespace

void SumLine(BoardModel &model, qint16 lineCode)
{
    const int unit = unitOfLine(lineCode);
    if (unit < 0)
        return;
    UpdateScope scope(model);
    const int total = unitTotal(model, unit);
    // The white of an unmarked sum is fixed; it does not follow ColorBlank.
    const Color color = total > DigitTotal ? model.colorSlots().ColorHit : White;
    model.setSumBox(unit, decimalText(total), color);
    CountFilled(model);
}

void SumBox(BoardModel &model, int box)
{
    if (box < 1 || box > 9)
        return;
    UpdateScope scope(model);
    // A box sum is never marked: its result box keeps whatever color it has.
    model.setSumBoxText(boxUnitIndex(box), decimalText(unitTotal(model, boxUnitIndex(box))));
    CountFilled(model);
}

void SumAll(BoardModel &model)
{
    UpdateScope scope(model);
    for (int column = 1; column <= 9; ++column)
        SumLine(model, columnLine(column));
    for (int row = 1; row <= 9; ++row)
        SumLine(model, rowLine(row));
    if (model.diagonalMode()) {
        SumLine(model, MainDiagonalLine);
        SumLine(model, AntiDiagonalLine);
    }
    for (int box = 1; box <= 9; ++box)
        SumBox(model, box);
}

} // namespace sorabel
