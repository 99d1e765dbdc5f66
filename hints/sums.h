// Line and box sums into the hidden result boxes of the main window.
#pragma once

#include <QtGlobal>

namespace sorabel {

class BoardModel;

// LineCode: 0..8 rows 1..9, 10..18 columns 1..9, 19 main diagonal, 20 anti-diagonal.
constexpr qint16 MainDiagonalLine = 19;
constexpr qint16 AntiDiagonalLine = 20;

// Adds up one line into its result box, colours the box (ColorHit above 45,
// white otherwise), then runs CountFilled.
void SumLine(BoardModel &model, qint16 lineCode);
// Adds up box b (1..9) into Text8(b - 1), colour untouched, then CountFilled.
void SumBox(BoardModel &model, int box);
// Columns, rows, the diagonals while DiagonalMode is on, then the boxes.
void SumAll(BoardModel &model);

} // namespace sorabel
