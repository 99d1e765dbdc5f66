// Test helpers shared by the hint tests: the cells of named areas, worked out
// here from the board's numbering rules rather than taken from the code under
// test, and a diagonal switch with a fixed answer.
#pragma once

#include "board/boardmodel.h"
#include "hints/affectedareas.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace sorabel::fixture {

// The box table as laid down for the board, one row per box.
constexpr int BoxTable[9][9] = {
    {1, 2, 3, 10, 11, 12, 19, 20, 21},    {4, 5, 6, 13, 14, 15, 22, 23, 24},
    {7, 8, 9, 16, 17, 18, 25, 26, 27},    {28, 29, 30, 37, 38, 39, 46, 47, 48},
    {31, 32, 33, 40, 41, 42, 49, 50, 51}, {34, 35, 36, 43, 44, 45, 52, 53, 54},
    {55, 56, 57, 64, 65, 66, 73, 74, 75}, {58, 59, 60, 67, 68, 69, 76, 77, 78},
    {61, 62, 63, 70, 71, 72, 79, 80, 81},
};

// Cells (CellNo) of the areas named in words: "c3" column 3, "r1" row 1,
// "b5" box 5, "main" and "anti" the two diagonals, "all" every cell.
inline QSet<int> areaCells(const QString &areas)
{
    QSet<int> cells;
    const QStringList words = areas.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        for (int i = 0; i < 9; ++i) {
            if (word == QLatin1String("main")) {
                cells.insert(1 + 10 * i);
            } else if (word == QLatin1String("anti")) {
                cells.insert(9 + 8 * i);
            } else if (word == QLatin1String("all")) {
                for (int j = 1; j <= 9; ++j)
                    cells.insert(9 * i + j);
            } else {
                const int u = word.mid(1).toInt();
                Q_ASSERT(u >= 1 && u <= 9);
                switch (word.at(0).toLatin1()) {
                case 'c':
                    cells.insert(u + 9 * i);
                    break;
                case 'r':
                    cells.insert(9 * (u - 1) + 1 + i);
                    break;
                case 'b':
                    cells.insert(BoxTable[u - 1][i]);
                    break;
                default:
                    qFatal("unknown area %s", qPrintable(word));
                }
            }
        }
    }
    return cells;
}

// The options window's state as loaded (hidden) with "斜め有効" as given.
inline void setDiagonalBox(BoardModel &model, bool checked)
{
    OptionsWindowState state;
    state.loaded = true;
    state.diagonalChecked = checked;
    model.setOptionsWindow(state);
}

} // namespace sorabel::fixture
