// Puzzles as plain text: reading one from the forms that web pages and other
// Number Place programs use, reading a list of many, putting one on the board,
// and writing the board as one line of 81 characters.
//
// A puzzle text holds 81 cells in reading order: "1" to "9" for a given digit
// and "0", "." or "-" for an empty cell, half-width or full-width. White space
// and line breaks are skipped and "|" (between the boxes of a row) is never a
// cell. Some lines are no part of a puzzle at all:
// - a border between box rows: a line that holds "+" ("------+-------+------",
//   ":---------+---------:"); a line drawn of "-", ".", ":" and "'" alone
//   (".---------.---------.", "'---------'", the 11 dashes "-----------"),
//   unless it gives exactly 9 or 81 empty cells ("---------" is a row);
// - a comment, a line whose first character is "#";
// - a header in brackets, such as "[Puzzle]".
// So a bare line of 81 characters reads, and so do the usual grid drawings,
// nine lines of nine and the files that add a header to them.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace sorabel {

class BoardModel;
class MessageSink;

// The given digit of each cell in CellIndex order, 0 for an empty cell.
using PuzzleDigits = std::array<quint8, 81>;

struct PuzzleReading
{
    std::optional<PuzzleDigits> digits; // set when the text is a puzzle
    int cellsFound = 0;                 // cells read, also when it is not one
    QString message;                    // why it is not, for the user
};

// Reads a puzzle text; a text that is not one gives no digits and a message
// saying what is wrong: the first character that is no cell, and, unless
// exactly 81 cells were found, that 81 are needed and how many there are.
// The text is read as a list (below) that must hold exactly one puzzle, so a
// line of a list with its description after the cells reads too.
PuzzleReading readPuzzleText(const QString &text);

// One puzzle of a list text.
struct ListedPuzzle
{
    int firstLine = 0;                  // the line its first character is on, from 1
    std::optional<PuzzleDigits> digits; // set when it reads
    int cellsFound = 0;
    QString foreign;     // the first character in it that is no cell, as shown
    QString extra;       // a cell right after the 81st: too many cells
    QString description; // the rest of the line after the 81st cell
    QString problem;     // what is wrong, for the user; empty when it reads
};

// Reads a text holding any number of puzzles, one-line or drawn, mixed. A
// puzzle ends with its 81st cell. The rest of that line is its description
// when it is empty or begins with white space (a closing "|" skipped),
// trimmed of white space and "|"; a cell right after the 81st cell means too
// many cells, and the rest of that line belongs to the same bad puzzle. A
// character that is no cell does not end a puzzle: its cells are counted on.
QList<ListedPuzzle> readPuzzleList(const QString &text);

// Puts a puzzle on the board as a loaded problem's cells: each given digit d
// becomes the text "d " and read-only, every other cell "" and editable.
// Nothing besides the cells' texts and read-only flags changes.
void applyPuzzle(BoardModel &model, const PuzzleDigits &digits);

// Ctrl+Shift+V: reads the text and puts the puzzle on the board, or shows why
// it is not a puzzle and changes nothing. True when the board took it.
bool PastePuzzle(BoardModel &model, const QString &text, MessageSink &messages);

// Ctrl+Shift+C: the board as 81 characters, the digit of each cell whose
// FloorValue is 1 to 9 and "." for every other cell.
QString boardLine(const BoardModel &model);

} // namespace sorabel
