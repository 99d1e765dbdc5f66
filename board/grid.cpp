#include "board/grid.h"

namespace sorabel {

namespace {

// Filled once, the first time any unit is asked for; never changes afterwards.
struct Units
{
    std::array<Unit, 9> columns{};
    std::array<Unit, 9> rows{};
    std::array<Unit, 9> boxes{};
    Unit main{};
    Unit anti{};

    Units()
    {
        for (int u = 1; u <= 9; ++u) {
            for (int k = 1; k <= 9; ++k) {
                columns[u - 1][k - 1] = CellNo(k, u);
                rows[u - 1][k - 1] = CellNo(u, k);
                boxes[u - 1][k - 1] =
                    (3 * ((u - 1) / 3) + (k - 1) / 3) * 9 + 3 * ((u - 1) % 3) + (k - 1) % 3 + 1;
            }
            main[u - 1] = CellNo(u, u);
            anti[u - 1] = CellNo(u, 10 - u);
        }
    }
};

const Units &units()
{
    static const Units table;
    return table;
}

} // namespace

int BoxCell(int k, int b)
{
    return units().boxes[b - 1][k - 1];
}

int boxOf(int cellNo)
{
    return 3 * ((rowOf(cellNo) - 1) / 3) + (columnOf(cellNo) - 1) / 3 + 1;
}

const Unit &columnUnit(int column)
{
    return units().columns[column - 1];
}
const Unit &rowUnit(int row)
{
    return units().rows[row - 1];
}
const Unit &boxUnit(int box)
{
    return units().boxes[box - 1];
}
const Unit &mainDiagonal()
{
    return units().main;
}
const Unit &antiDiagonal()
{
    return units().anti;
}

} // namespace sorabel
