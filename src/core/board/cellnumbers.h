// The readings of a cell text that the analyses work with, in the 16-bit view
// their steps use. The board model keeps them for every cell, made again
// whenever a cell's text changes, so an analysis reads no text itself.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace sorabel {

struct CellNumber
{
    bool filled = false;         // IsFilled
    bool number = false;         // IsNumberText
    std::optional<qint16> floor; // FloorValue; nullopt when empty, not a number or beyond 16 bits
    std::optional<qint16> round; // RoundValue; nullopt as for floor
    bool counted = false;        // what CountFilled counts: filled and NumberValue > 0
};

// The readings of one text, through board/readings.h.
CellNumber readCellNumber(const QString &text);

// The readings of all 81 cells, in CellIndex order, as the model keeps them.
using BoardNumbers = std::array<CellNumber, 81>;

} // namespace sorabel
