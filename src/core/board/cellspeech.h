// A cell as a screen reader hears it: its content first, then its place, and
// in its description what its colour means after the last analysis. Also the
// compact reading of a row, column or box, and the names of the units.
#pragma once

#include <QString>

namespace sorabel {

class BoardModel;

// "3行4列".
QString cellPlace(int index);
// "3行", "4列", "ブロック5" (and the diagonals) for a unit of board/grid.h.
QString unitName(int unitIndex);
// What a cell holds in one word: its text without padding, or "空".
QString cellContent(const BoardModel &model, int index);
// The cell's accessible name: "4、ヒント、1行1列" for a given, "4、1行1列"
// for a digit entered, "空、1行1列" for an empty cell.
QString cellName(const BoardModel &model, int index);
// The cell's accessible description: what its colour says after the last
// analysis (board/boardmodel.h, Painting), or nothing:
//   "入る"  an empty cell a judgement left white: the judged digit may go there;
//   "重複"  a digit painted as standing twice in one unit;
//   "領域"  a cell of the judged digit's rows, columns and boxes;
// then the candidates an empty cell shows: "入る、候補 1 3 7".
QString cellDescription(const BoardModel &model, int index);
// Whether the judged digit may still go into the cell: the last painting is
// a judgement, the cell is empty and the judgement left it out of the areas.
bool isOpenPlace(const BoardModel &model, int index);
// A unit read at once: "1行：4、空、空、空、3、空、空、空、空".
QString unitReading(const BoardModel &model, int unitIndex);

} // namespace sorabel
