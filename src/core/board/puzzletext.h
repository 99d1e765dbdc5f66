// Puzzles as plain text: reading one from the forms that web pages and other
// Number Place programs use, reading a list of many, putting one on the board,
// and writing the board as one line of 81 characters.
//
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
    int skippedLines = 0;               // text lines outside a grid
    QString message;                    // why it is not, for the user
};

// Reads a puzzle text; a text that is not one gives no digits and a message
// saying what is wrong. The text is read as a list (below) that must hold
// exactly one puzzle, so a line of a list with its description reads too.
PuzzleReading readPuzzleText(const QString &text);

// One puzzle of a list text.
struct ListedPuzzle
{
    int firstLine = 0;                  // the line its first cell is on, from 1
    int lastLine = 0;                   // the line it ends on
    int faultLine = 0;                  // the line where what is wrong was found
    std::optional<PuzzleDigits> digits; // set when it reads
    int cellsFound = 0;
    QString foreign;     // the first character in it that is no cell, as shown
    QString description; // the other fields of a one-line puzzle
    QString difficulty;  // from a line --export wrote; empty otherwise
    QString problem;     // what is wrong, for the user; empty when it reads
};

// A line that was skipped as text.
struct SkippedLine
{
    int line = 0;
    QString text;    // its start, as shown to the user
    int cells = 0;   // the cells in it
    QString foreign; // its first character that is no cell
};

// Reads a list text in pieces of any size, line by line as the pieces come,
// so that a list is never held whole. A line ends at LF, CR, CR LF, VT, FF,
// NEL, U+2028 or U+2029.
class PuzzleListReader
{
public:
    // A line longer than maxLine characters (0: no limit) stops the reading.
    explicit PuzzleListReader(int maxLine = 0);
    ~PuzzleListReader();
    PuzzleListReader(const PuzzleListReader &) = delete;
    PuzzleListReader &operator=(const PuzzleListReader &) = delete;

    void addText(QStringView text);
    // The end of the text: the last line, and a grid left open.
    void finish();

    const QList<ListedPuzzle> &puzzles() const;
    int skippedCount() const;
    const QList<SkippedLine> &firstSkipped() const; // the first few
    int lineCount() const;                          // lines begun so far
    bool lineTooLong() const;                       // set: the rest is not read

private:
    struct State;
    State *d;
};

// The whole of a list text, read by PuzzleListReader.
struct PuzzleList
{
    QList<ListedPuzzle> puzzles;
    int skippedCount = 0;
    QList<SkippedLine> firstSkipped;
};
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
