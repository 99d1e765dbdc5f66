#include "board/cellnumbers.h"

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
    cell.floor = fitInt16(FloorValue(text));
    cell.round = fitInt16(RoundValue(text));
    cell.counted = *value > 0;
    return cell;
}

} // namespace sorabel
