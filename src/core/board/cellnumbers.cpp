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
    cell.floor = fitInt16(std::floor(*value));
    cell.round = fitInt16(roundedValue(*value));
    cell.counted = *value > 0;
    return cell;
}

} // namespace sorabel
