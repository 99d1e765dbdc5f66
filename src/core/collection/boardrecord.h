// The two mappings between a ProblemRecord and the board: the 81 cells, the
// difficulty box TB_NUN, the problem-number label lblMondaiNum, the
// description txtMondaiMemo and DiagonalMode.
#pragma once

#include "collection/problemrecord.h"

#include <QString>
#include <optional>

namespace sorabel {

class BoardModel;

// The highest problem number the five-byte ProblemNumber field can hold.
constexpr int MaxProblemNumber = 99999;

// The board as the record numbered by the number text t (read with
// FloorValue). Nothing when t is not a number, gives a number below 1 or
// above MaxProblemNumber, or when TB_NUN holds a text that is not a number
// (other than the empty text and BlankMark, which give difficulty "3").
std::optional<ProblemRecord> RecordFromBoard(const BoardModel &model, const QString &numberText);

// The record number that a record made by RecordFromBoard names.
int recordNumber(const ProblemRecord &record);

// Fills the board from a record that ReadRecord returned: each cell takes its
// field when the field holds a number other than 0 and the read reached the
// record's end, and is emptied otherwise; a cell is read-only exactly when it
// received a number above 0, and no cell keeps a candidate. Then the
// difficulty, the number label, the description and DiagonalMode. Colors,
// sums and the count stay.
void RecordToBoard(BoardModel &model, const ProblemRecord &record, bool AtEnd);

} // namespace sorabel
