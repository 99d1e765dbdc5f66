#include "board/cellnumbers.h"

#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"

namespace sorabel {

namespace detail {

void readFilledText(const QString &text, CellNumber &cell)
{
    const auto value = NumberValue(text);
    if (!value)
        return;
    cell.number = true;
    cell.floor = fitInt16(FloorValue(text));
    cell.round = fitInt16(RoundValue(text));
    cell.counted = *value > 0;
}

} // namespace detail

void readBoardNumbers(const BoardModel &model, BoardNumbers &numbers)
{
    numbers = model.cellNumbers();
}

} // namespace sorabel
