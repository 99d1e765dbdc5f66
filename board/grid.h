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

// BoxCell(k, b): the CellNo of position k of box b, both 1..9.
int BoxCell(int k, int b);
// The box (1..9) that holds a cell.
int boxOf(int cellNo);

// Nine cells of one unit, as CellNo, in scan order.
using Unit = std::array<int, 9>;

const Unit &columnUnit(int column); // column c: c, c + 9, ... c + 72
const Unit &rowUnit(int row);       // row r: 9(r - 1) + 1 ... 9r
const Unit &boxUnit(int box);       // BoxCell(1, b) ... BoxCell(9, b)
const Unit &mainDiagonal();         // 1, 11, ... 81 (row = column)
const Unit &antiDiagonal();         // 9, 17, ... 73 (row + column = 10)

} // namespace sorabel
