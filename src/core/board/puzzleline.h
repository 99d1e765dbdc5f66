// One line of a puzzle list on its own: what kind of line it is, with its
// cells, its description or what is wrong with it. The list reader
// (puzzlelistreader.cpp) joins the lines into puzzles.
#pragma once

#include "board/puzzletext.h"

#include <QString>
#include <QStringView>

namespace sorabel::puzzleline {

constexpr int RowCells = 9;

// The characters that end a line: LF, CR, VT, FF, NEL, U+2028 and U+2029.
inline bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 ||
           c == 0x2029;
}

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
    bool rowLike = false;  // text that is a row but for a stray character
    bool drawnRow = false; // and drawn as one: cells apart, one stray character
    PuzzleDigits digits{};
    QString foreign; // its first character that is no cell
    QString description;
    QString difficulty;
    QString problem; // for Bad
};

// What the line is; the kinds are those puzzletext.h describes.
Line classify(QStringView text);

} // namespace sorabel::puzzleline
