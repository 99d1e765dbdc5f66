// Numbering of the 81 cells and the units (rows, columns, boxes, diagonals).
//
// CellNo runs 1..81 row by row; CellIndex = CellNo - 1 indexes the cells.
// Boxes are numbered 1..9 row by row, positions k = 1..9 inside a box too.
#pragma once

#include <array>

namespace sorabel {

constexpr int CellCount = 81;

constexpr int CellNo(int row, int column)
{
    return (row - 1) * 9 + column;
}
constexpr int CellIndex(int cellNo)
{
    return cellNo - 1;
}
constexpr int rowOf(int cellNo)
{
    return (cellNo - 1) / 9 + 1;
}
constexpr int columnOf(int cellNo)
{
    return cellNo - (rowOf(cellNo) - 1) * 9;
}

// Nine cells of one unit, as CellNo, in scan order.
using Unit = std::array<int, 9>;

// The 29 units in one table: rows 1..9, columns 1..9, boxes 1..9, the main
// diagonal and the anti-diagonal, in that order. A unit's index is also the
// index of its sum's result box (Text4, Text5, Text8, Text7, Text6).
constexpr int UnitCount = 29;
constexpr int rowUnitIndex(int row)
{
    return row - 1;
}
constexpr int columnUnitIndex(int column)
{
    return 8 + column;
}
constexpr int boxUnitIndex(int box)
{
    return 17 + box;
}
constexpr int MainDiagonalUnit = 27;
constexpr int AntiDiagonalUnit = 28;

namespace detail {

// Built by the compiler: complete before the program starts, never changed.
constexpr std::array<Unit, UnitCount> makeUnits()
{
    std::array<Unit, UnitCount> units{};
    for (int u = 1; u <= 9; ++u) {
        for (int k = 1; k <= 9; ++k) {
            units[rowUnitIndex(u)][k - 1] = CellNo(u, k);
            units[columnUnitIndex(u)][k - 1] = CellNo(k, u);
            // BoxCell(k, b) in closed form.
            units[boxUnitIndex(u)][k - 1] =
                (3 * ((u - 1) / 3) + (k - 1) / 3) * 9 + 3 * ((u - 1) % 3) + (k - 1) % 3 + 1;
        }
        units[MainDiagonalUnit][u - 1] = CellNo(u, u);
        units[AntiDiagonalUnit][u - 1] = CellNo(u, 10 - u);
    }
    return units;
}

inline constexpr std::array<Unit, UnitCount> UnitTable = makeUnits();

} // namespace detail

// The cells of unit `index` (0..28, see above).
constexpr const Unit &unitCells(int index)
{
    return detail::UnitTable[index];
}

// BoxCell(k, b): the CellNo of position k of box b, both 1..9.
constexpr int BoxCell(int k, int b)
{
    return unitCells(boxUnitIndex(b))[k - 1];
}
// The box (1..9) that holds a cell.
constexpr int boxOf(int cellNo)
{
    return 3 * ((rowOf(cellNo) - 1) / 3) + (columnOf(cellNo) - 1) / 3 + 1;
}

// row r: 9(r - 1) + 1 ... 9r
constexpr const Unit &rowUnit(int row)
{
    return unitCells(rowUnitIndex(row));
}
// column c: c, c + 9, ... c + 72
constexpr const Unit &columnUnit(int column)
{
    return unitCells(columnUnitIndex(column));
}
// BoxCell(1, b) ... BoxCell(9, b)
constexpr const Unit &boxUnit(int box)
{
    return unitCells(boxUnitIndex(box));
}
// 1, 11, ... 81 (row = column)
constexpr const Unit &mainDiagonal()
{
    return unitCells(MainDiagonalUnit);
}
// 9, 17, ... 73 (row + column = 10)
constexpr const Unit &antiDiagonal()
{
    return unitCells(AntiDiagonalUnit);
}

// Where a box lies in the 3 x 3 arrangement of boxes, 0..2 from the top and
// from the left.
constexpr int boxBand(int box)
{
    return (box - 1) / 3;
}
constexpr int boxStack(int box)
{
    return (box - 1) % 3;
}
// "A" to "I": the letter of a box, in the order of its number.
constexpr char16_t boxLetter(int box)
{
    return char16_t(u'A' + box - 1);
}

// The neighbour of a cell one step in a direction, wrapping within its row
// (left, right) or its column (up, down).
enum class Step { Up, Down, Left, Right };
constexpr int neighbourCell(int cellNo, Step step)
{
    const int row = rowOf(cellNo);
    const int column = columnOf(cellNo);
    switch (step) {
    case Step::Up:
        return CellNo(row == 1 ? 9 : row - 1, column);
    case Step::Down:
        return CellNo(row == 9 ? 1 : row + 1, column);
    case Step::Left:
        return CellNo(row, column == 1 ? 9 : column - 1);
    case Step::Right:
        return CellNo(row, column == 9 ? 1 : column + 1);
    }
    return cellNo;
}

// The numbers of the sum commands: `Command`(c) adds up column c,
// `Command`(9 + r) row r and `Command`(22 + b) box b.
constexpr int columnSumCommand(int column)
{
    return column;
}
constexpr int rowSumCommand(int row)
{
    return 9 + row;
}
constexpr int boxSumCommand(int box)
{
    return 22 + box;
}

static_assert(BoxCell(1, 1) == 1 && BoxCell(9, 1) == 21 && BoxCell(5, 5) == 41 &&
              BoxCell(1, 9) == 61 && BoxCell(9, 9) == 81);
static_assert(neighbourCell(1, Step::Up) == 73 && neighbourCell(1, Step::Left) == 9 &&
              neighbourCell(81, Step::Down) == 9 && neighbourCell(81, Step::Right) == 73 &&
              neighbourCell(41, Step::Up) == 32);

} // namespace sorabel
