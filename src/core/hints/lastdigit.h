// The last-digit fill ("最終数字").
#pragma once

#include <QtGlobal>
#include <array>

namespace sorabel {

class BoardModel;

// DigitSeen: slot d is 1 when digit d stands in the examined cell's row or column.
using DigitSeen = std::array<qint16, 10>;

void MarkColumnDigits(const BoardModel &model, qint16 row, qint16 column, DigitSeen &seen);
void MarkRowDigits(const BoardModel &model, qint16 row, qint16 column, DigitSeen &seen);

// Whitens the grid, then fills in one reading-order pass every open cell whose
// row and column hold eight different digits.
void LastDigitFill(BoardModel &model);

} // namespace sorabel
