// Puzzles as plain text, one at a time: the paste (Ctrl+Shift+V) reads a
// text as one puzzle, and the copy (Ctrl+Shift+C) writes the board as one
// line of 81 characters. readPuzzleText and readPuzzleList are the entry
// points for any text a user pastes or another program gives; the forms they
// read are those of lineclassifier.h.
#pragma once

#include "lists/listedpuzzle.h"

#include <QString>
#include <optional>

namespace sorabel {

class BoardModel;
class MessageSink;

struct PuzzleReading
{
    std::optional<PuzzleDigits> digits; // set when the text is a puzzle
    int cellsFound = 0;                 // cells read, also when it is not one
    qint64 skippedLines = 0;            // text lines outside a grid
    QString message;                    // why it is not, for the user
};

// Reads a puzzle text; a text that is not one gives no digits and a message
// saying what is wrong. The text is read as a list (below) that must hold
// exactly one puzzle, so a line of a list with its description reads too.
PuzzleReading readPuzzleText(const QString &text);

// The whole of a list text, read by PuzzleJoiner.
PuzzleList readPuzzleList(const QString &text);

// Puts a puzzle on the board as a loaded problem's cells: each given digit d
// becomes the text "d " and read-only, every other cell "" and editable, and
// no cell keeps a candidate. Nothing else changes.
void applyPuzzle(BoardModel &model, const PuzzleDigits &digits);

// Ctrl+Shift+V: reads the text and puts the puzzle on the board, or shows why
// it is not a puzzle and changes nothing. True when the board took it.
bool PastePuzzle(BoardModel &model, const QString &text, MessageSink &messages);

// Ctrl+Shift+C: the board as 81 characters, the digit of each cell whose
// FloorValue is 1 to 9 and "." for every other cell.
QString boardLine(const BoardModel &model);

} // namespace sorabel
