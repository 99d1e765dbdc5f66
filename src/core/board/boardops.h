// The shared board operations: the filled-cell count and the three clears,
// the all-clear command and cell entry with the mouse.
#pragma once

#include <QString>

namespace sorabel {

class BoardModel;

// Setting := how many cells hold a positive number (NumberValue > 0).
void CountFilled(BoardModel &model);
// Every cell BlankMark, unlocked and without candidates, Setting "0";
// colors stay.
void ClearDigits(BoardModel &model);
// Every cell white; texts and read-only flags stay.
void ClearColors(BoardModel &model);
// Check1(1..9) unchecked.
void ClearChecks(BoardModel &model);

// The "ｵｰﾙｸﾘｱ" command.
void AllClear(BoardModel &model);

// What a click on a cell enters: "1".."9", or BlankMark.
QString SelectedEntry(const BoardModel &model);
// The word the memo gives for a cell's former text.
QString formerContentWord(const QString &text);
// A mouse press on cell Text1(index): enter SelectedEntry, note the former content.
void CellEntry(BoardModel &model, int index);

} // namespace sorabel
