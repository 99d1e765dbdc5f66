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

namespace detail {

// The unit tables, built by the compiler: they are complete before the
// program starts and never change.
struct Units
{
    std::array<Unit, 9> columns{};
    std::array<Unit, 9> rows{};
    std::array<Unit, 9> boxes{}; // boxes[b - 1][k - 1] = BoxCell(k, b)
    Unit main{};
    Unit anti{};
};

constexpr Units makeUnits()
{
    Units units;
    for (int u = 1; u <= 9; ++u) {
        for (int k = 1; k <= 9; ++k) {
            units.columns[u - 1][k - 1] = CellNo(k, u);
            units.rows[u - 1][k - 1] = CellNo(u, k);
            units.boxes[u - 1][k - 1] =
                (3 * ((u - 1) / 3) + (k - 1) / 3) * 9 + 3 * ((u - 1) % 3) + (k - 1) % 3 + 1;
        }
        units.main[u - 1] = CellNo(u, u);
        units.anti[u - 1] = CellNo(u, 10 - u);
    }
    return units;
}

inline constexpr Units UnitTable = makeUnits();

} // namespace detail

// BoxCell(k, b): the CellNo of position k of box b, both 1..9.
constexpr int BoxCell(int k, int b)
{
    return detail::UnitTable.boxes[b - 1][k - 1];
}
// The box (1..9) that holds a cell.
constexpr int boxOf(int cellNo)
{
    return 3 * ((rowOf(cellNo) - 1) / 3) + (columnOf(cellNo) - 1) / 3 + 1;
}

// column c: c, c + 9, ... c + 72
constexpr const Unit &columnUnit(int column)
{
    return detail::UnitTable.columns[column - 1];
}
// row r: 9(r - 1) + 1 ... 9r
constexpr const Unit &rowUnit(int row)
{
    return detail::UnitTable.rows[row - 1];
}
// BoxCell(1, b) ... BoxCell(9, b)
constexpr const Unit &boxUnit(int box)
{
    return detail::UnitTable.boxes[box - 1];
}
// 1, 11, ... 81 (row = column)
constexpr const Unit &mainDiagonal()
{
    return detail::UnitTable.main;
}
// 9, 17, ... 73 (row + column = 10)
constexpr const Unit &antiDiagonal()
{
    return detail::UnitTable.anti;
}

static_assert(BoxCell(1, 1) == 1 && BoxCell(9, 1) == 21 && BoxCell(5, 5) == 41 &&
              BoxCell(1, 9) == 61 && BoxCell(9, 9) == 81);

} // namespace sorabel
