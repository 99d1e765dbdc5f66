// Candidate marks: the small digits a player pencils into an empty cell.
//
// They are a layer of the board of their own: no analysis, count, sum,
// record or printout reads them. A cell is empty when its text is "" or
// BlankMark; only an empty cell takes candidates and shows them. A cell
// that holds any other text keeps the candidates it had, hidden, until it is
// emptied again.
//
// A digit is placed in a cell when the cell's FloorValue is 1 to 9 (the
// reading the judgement counts by). Whenever a cell's text comes to hold a
// digit it did not hold, that digit leaves the candidates of every cell that
// sees the cell: its row, column and box, and in diagonal mode the diagonals
// it lies on. The board model does this itself (BoardModel::setCellText), so
// every way of placing a digit is covered.
//
// Each command here is one step of the undo history.
#pragma once

#include "board/grid.h"

#include <QString>
#include <QtGlobal>

namespace sorabel {

class BoardModel;
struct CellNumber;

// Candidate digits of one cell: bit d set for digit d (1..9).
using Candidates = quint16;
constexpr Candidates NoCandidates = 0;
constexpr Candidates AllCandidates = 0x3FE;

constexpr Candidates candidateBit(int digit)
{
    return Candidates(1u << digit);
}

// The digit 1..9 a cell counts as holding, 0 for any other content.
int placedDigit(const CellNumber &cell);

// Whether two different cells see each other: one row, column or box, or,
// with `diagonal`, both on one long diagonal.
constexpr bool cellsSee(int cellNoA, int cellNoB, bool diagonal)
{
    if (cellNoA == cellNoB)
        return false;
    if (rowOf(cellNoA) == rowOf(cellNoB) || columnOf(cellNoA) == columnOf(cellNoB) ||
        boxOf(cellNoA) == boxOf(cellNoB))
        return true;
    if (!diagonal)
        return false;
    const bool mainA = rowOf(cellNoA) == columnOf(cellNoA);
    const bool mainB = rowOf(cellNoB) == columnOf(cellNoB);
    const bool antiA = rowOf(cellNoA) + columnOf(cellNoA) == 10;
    const bool antiB = rowOf(cellNoB) + columnOf(cellNoB) == 10;
    return (mainA && mainB) || (antiA && antiB);
}

// The digits no cell that sees Text1(index) holds: what the fill gives it.
Candidates openDigits(const BoardModel &model, int index);

// Ctrl+1 .. Ctrl+9: adds the candidate to an empty cell or takes it away.
// Nothing changes in a cell that holds a text; false then.
bool ToggleCandidate(BoardModel &model, int index, int digit);
// Ctrl+0: the cell's candidates, hidden ones too, all taken away.
void ClearCellCandidates(BoardModel &model, int index);
// "候補を記入": every empty cell gets openDigits() in place of the
// candidates it had (elimination only, no search); the others keep theirs.
// Returns how many empty cells it gave at least one candidate.
int FillCandidates(BoardModel &model);
// "候補をすべて消す", and what a new, pasted or loaded puzzle starts with:
// every cell's candidates taken away.
void ClearAllCandidates(BoardModel &model);

// "1 3 7": the digits of a set, ascending, apart by spaces.
QString candidateDigitsText(Candidates candidates);

} // namespace sorabel
