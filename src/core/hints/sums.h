// Line and box sums into the hidden result boxes of the main window.
#pragma once

#include <QtGlobal>

namespace sorabel {

class BoardModel;

// LineCode: 0..8 rows 1..9, 10..18 columns 1..9, 19 main diagonal, 20 anti-diagonal.
constexpr qint16 MainDiagonalLine = 19;
constexpr qint16 AntiDiagonalLine = 20;
constexpr qint16 rowLine(int row)
{
    return static_cast<qint16>(row - 1);
}
constexpr qint16 columnLine(int column)
{
    return static_cast<qint16>(column + 9);
}

// Adds up one line into its result box, colors the box (ColorHit above 45,
// white otherwise), then refreshes the filled-cell count as CountFilled does. An unused code (9, or
// outside 0..20) does nothing.
void SumLine(BoardModel &model, qint16 lineCode);
// Adds up box b (1..9) into Text8(b - 1), color untouched, then the count.
void SumBox(BoardModel &model, int box);
// Columns, rows, the diagonals while DiagonalMode is on, then the boxes; the
// count is refreshed after each. Writes only the result boxes and Setting.
void SumAll(BoardModel &model);

} // namespace sorabel
