// Classifying one line of a puzzle list on its own: what kind of line it
// is, with its cells, its description or what is wrong with it. The joiner
// (puzzlejoiner.h) joins the lines into puzzles.
//
// The forms read are those that web pages and other Number Place programs use.
// A cell is "1" to "9" for a given digit and "0", ".", "-" or "_" for an
// empty cell, half-width or full-width. A list is read line by line; each
// line is one of:
// - a puzzle on one line: a field of 81 cells in one run, the fields of the
//   line apart by white space, ",", ";", ":", quotes or "|". The other fields are its
//   description, except a second run of 81 digits 1 to 9, its solution, which
//   is dropped; a line of markup ("<game data=…/>") has none. Inside such a run "+" and a digit is
//   a digit placed while solving, not a given: an empty cell. A line of 81 cells apart by spaces or
//   commas is a puzzle too, with nothing after its cells;
// - a row of a drawn grid: exactly 9 cells apart by spaces, commas, "|" or
//   the vertical box-drawing lines. The 9 rows of a grid are consecutive
//   lines, border lines between them allowed;
// - a border: drawn of "-", "=", "+", "*", ":", "'", ".", "|" and the
//   box-drawing characters, holding no digit ("---------", nine empty cells,
//   is a row);
// - an empty line;
// - text: a title, a comment, a header, a count. Outside a grid it is
//   skipped and counted; inside a grid it breaks the grid off.
// Nothing else is taken for a puzzle: a line of cells that is neither a row
// nor a puzzle, a grid that breaks off or has a row of another length, and a
// field that is a puzzle but for a stray character are each a bad puzzle,
// named by the line where the fault is.
#pragma once

#include "lists/listedpuzzle.h"

#include <QString>
#include <QStringView>

namespace sorabel::puzzleline {

constexpr int RowCells = 9;

// What one line is.
enum class Kind {
    Blank,
    Border,
    Row,    // 9 cells
    Puzzle, // 81 cells, with its description
    Small,  // fewer cells than a row, nothing else: a count, or a short row
    Text,
    Bad, // a line that is meant as cells but is neither a row nor a puzzle
};

struct Line
{
    Kind kind = Kind::Text;
    int cells = 0; // the cells it holds, counted as a row's or a puzzle's
    bool onlyCells = false;
    bool hasDigit = false; // a digit 0 to 9 anywhere in it
    int solutions = 0;     // solution fields dropped from a one-line puzzle
    bool rowLike = false;  // text that is a row but for a stray character
    bool drawnRow = false; // and drawn as one: cells apart, one stray character
    PuzzleDigits digits{};
    QString foreign; // its first character that is no cell
    QString description;
    QString difficulty;
    bool diagonal = false; // marked so by --export
    QString problem;       // for Bad
};

// What the line is; the kinds are those described above.
Line classify(QStringView text);

} // namespace sorabel::puzzleline
