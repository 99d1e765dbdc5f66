// What reading a puzzle list gives: the puzzles found, each with its lines,
// its digits or what is wrong with it, and the lines skipped as text.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace sorabel {

// The given digit of each cell in CellIndex order, 0 for an empty cell.
using PuzzleDigits = std::array<quint8, 81>;

// One puzzle of a list text.
struct ListedPuzzle
{
    qint64 firstLine = 0;               // the line its first cell is on, from 1
    qint64 lastLine = 0;                // the line it ends on
    qint64 faultLine = 0;               // the line where what is wrong was found
    std::optional<PuzzleDigits> digits; // set when it reads
    int cellsFound = 0;
    QString foreign;       // the first character in it that is no cell, as shown
    QString description;   // the other fields of a one-line puzzle
    QString difficulty;    // from a line --export wrote; empty otherwise
    bool diagonal = false; // a diagonal problem, from a line --export wrote
    QString problem;       // what is wrong, for the user; empty when it reads
};

// A line that was skipped as text.
struct SkippedLine
{
    qint64 line = 0;
    QString text;    // its start, as shown to the user
    int cells = 0;   // the cells in it
    QString foreign; // its first character that is no cell
};

// The whole of a list text, read by PuzzleJoiner.
struct PuzzleList
{
    QList<ListedPuzzle> puzzles;
    qint64 skippedCount = 0;
    QList<SkippedLine> namedSkipped;
};

} // namespace sorabel
