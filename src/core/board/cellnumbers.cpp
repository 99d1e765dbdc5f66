#include "board/cellnumbers.h"

#include <cmath>

#include "board/readings.h"

namespace sorabel {

CellNumber readCellNumber(const QString &text)
{
    CellNumber cell;
    cell.filled = IsFilled(text);
    if (!cell.filled)
        return cell;
    const auto value = NumberValue(text);
    if (!value)
        return cell;
    cell.number = true;
    // Read once: the floor and the rounding of that value.
    const double down = std::floor(*value);
    cell.floor = fitInt16(down);
    // A whole number, as a digit is, is its own rounding.
    cell.round = down == *value ? cell.floor : fitInt16(roundedValue(*value));
    cell.counted = *value > 0;
    return cell;
}

} // namespace sorabel
