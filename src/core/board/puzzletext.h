// Puzzles as plain text: reading one from the forms that web pages and other
// Number Place programs use, putting it on the board, and writing the board
// as one line of 81 characters.
//
// A puzzle text holds 81 cells in reading order: "1" to "9" for a given digit
// and "0", "." or "-" for an empty cell, half-width or full-width. White space
// and line breaks are skipped, "|" (between the boxes of a row) is never a
// cell, and a line that holds "+" is a border between box rows, so the usual
// grid drawings read as well as a bare line of 81 characters.
#pragma once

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
// saying what was expected and how many cells were found.
PuzzleReading readPuzzleText(const QString &text);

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
