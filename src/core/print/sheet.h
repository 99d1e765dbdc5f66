// The drawn sheet: boards printed as a drawn 9 x 9 grid, one or several to a
// page. What each board shows (its heading lines, its digits and how each was
// placed, its candidates, the diagonals) and where everything goes on the
// page, in points from the page's top left corner. The painting itself is a
// thin piece of the window layer that follows these places.
#pragma once

#include "board/candidates.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace sorabel {

class BoardModel;
struct ProblemRecord;

// How a printed digit came to its cell.
enum class SheetMark { Empty, Given, Typed };

struct SheetCell
{
    int digit = 0; // 1..9 when the cell shows a digit
    SheetMark mark = SheetMark::Empty;
    Candidates candidates = NoCandidates; // drawn small in an empty cell
};

// One board as it is printed.
struct SheetBoard
{
    QStringList heading; // the lines above the grid
    std::array<SheetCell, 81> cells{};
    bool diagonal = false; // both diagonals' cells tinted
    int leftOut = 0;       // cell texts that are no digit 1..9, not printed
};

// The digit 1..9 a cell text shows (spaces around it allowed, full-width
// digits too), or 0 for a blank cell and for every other text.
int sheetDigit(const QString &cellText);

// The cells of the board: read-only cells (givens of a loaded or pasted
// problem) as givens, the others as the user's digits; texts that are no
// digit are counted in leftOut; the candidates of the empty cells when the
// board shows them. No heading.
SheetBoard sheetCells(const BoardModel &model);

// The board on screen, for "盤面を図で印刷": its heading names the file and
// the problem number when a problem is loaded, or "新しい問題…", then the
// difficulty and the description, then how many cell texts were left out.
SheetBoard sheetOfBoard(const BoardModel &model);

// Problem `number` of a collection file for "--print-pdf" and "問題集から
// 印刷": its givens alone (as "読み込み" would load them, on a board of its
// own), headed by the number, the difficulty and the description.
SheetBoard sheetOfRecord(const ProblemRecord &record, qint64 number);

// The sheets' page sizes, in points.
constexpr double PointsPerMm = 72.0 / 25.4;

// Boards to a page the sheets are made for: 1, 2, 4 or 6.
bool isSheetsPerPage(int perPage);

// Where one board goes on its page.
struct SheetPlace
{
    QRectF heading;        // the heading's lines, top to bottom
    double lineHeight = 0; // one heading line
    double fontSize = 0;   // the heading's font, in points
    QRectF grid;           // the 9 x 9 grid's outer square
    double cell() const { return grid.width() / 9; }
    double thinLine() const;  // cell lines
    double thickLine() const; // box lines and the outer border
    double digitSize() const; // a given's or typed digit, in points
    double candidateSize() const;
};

// The places of the boards of one page of `page` size (points, portrait),
// `perPage` of them (1, 2, 4 or 6), in reading order: one board about 14 cm
// wide, centred; 2 one above the other; 4 as 2 x 2; 6 as 2 columns of 3.
QList<SheetPlace> sheetPlaces(QSizeF page, int perPage);

// The square of cell `index` (CellIndex) in a place's grid.
QRectF sheetCellRect(const SheetPlace &place, int index);

// The small square of candidate `digit` (1..9) in a cell: the 3 x 3 places
// of the digits, 1 at the top left.
QRectF sheetCandidateRect(const SheetPlace &place, int index, int digit);

// Whether cell `index` lies on one of the two long diagonals.
bool onDiagonal(int index);

// Hands boards one by one to `each`; false when it stopped on a failure.
using SheetSource = std::function<bool(const std::function<void(const SheetBoard &)> &each)>;

} // namespace sorabel
