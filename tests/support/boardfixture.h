// Boards for the tests, written the way they read on paper.
//
// A grid is 81 characters in reading order, one per cell; '.' is an empty
// cell (BlankMark) and any other character is the cell's one-character text.
// Spaces, newlines and '|' between characters are skipped, so a grid can be
// written as nine groups of nine. Texts longer than one character are given as
// (CellNo, text) pairs.
#pragma once

#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace sorabel::fixture {

using CellTexts = QList<QPair<int, QString>>; // (CellNo, text)

// Every cell BlankMark, unlocked and painted one color.
inline void clearBoard(BoardModel &model, Color color = White)
{
    UpdateScope scope(model);
    for (int i = 0; i < CellCount; ++i) {
        model.setCellText(i, BlankMark);
        model.setCellReadOnly(i, false);
        model.setCellColor(i, color);
    }
}

inline void paintAll(BoardModel &model, Color color)
{
    UpdateScope scope(model);
    for (int i = 0; i < CellCount; ++i)
        model.setCellColor(i, color);
}

inline void setCells(BoardModel &model, const CellTexts &cells)
{
    UpdateScope scope(model);
    for (const auto &[cellNo, text] : cells)
        model.setCellText(CellIndex(cellNo), text);
}

// Writes a grid into the cells; a grid that does not hold 81 cells stops the test.
inline void loadGrid(BoardModel &model, const QString &grid)
{
    UpdateScope scope(model);
    int index = 0;
    for (const QChar c : grid) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('|'))
            continue;
        if (index >= CellCount)
            qFatal("grid holds more than 81 cells");
        model.setCellText(index++, c == QLatin1Char('.') ? BlankMark : QString(c));
    }
    if (index != CellCount)
        qFatal("grid holds %d cells instead of 81", index);
}

// The top rows of a grid, every later cell empty.
inline QString padded(const QString &top)
{
    int cells = 0;
    for (const QChar c : top) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('|'))
            ++cells;
    }
    return top + QString(qMax(0, CellCount - cells), QLatin1Char('.'));
}

// Every cell's text, in order.
inline QStringList cellTexts(const BoardModel &model)
{
    QStringList texts;
    for (int i = 0; i < CellCount; ++i)
        texts.append(model.cellText(i));
    return texts;
}

// The CellNo of every cell painted this color, ascending.
inline QList<int> cellsColored(const BoardModel &model, Color color)
{
    QList<int> cells;
    for (int i = 0; i < CellCount; ++i) {
        if (model.cell(i).color == color)
            cells.append(i + 1);
    }
    return cells;
}

// A solved board: every row, column and box holds 1..9 once (the diagonals
// do not).
inline const QString SolvedGrid = QStringLiteral("534678912 672195348 198342567"
                                                 "859761423 426853791 713924856"
                                                 "961537284 287419635 345286179");

// A command on the model, for tables of tests that run several commands alike.
using Command = std::function<void(BoardModel &)>;

} // namespace sorabel::fixture

Q_DECLARE_METATYPE(sorabel::fixture::Command)
