// The affected areas ("縦横領域"): paints the row, column, box (and diagonal)
// of every cell listed in HitList, then the listed cell itself.
#pragma once

#include <QtGlobal>

namespace sorabel {

class BoardModel;

void PaintColumn(BoardModel &model, qint16 column);
void PaintRow(BoardModel &model, qint16 row);
qint16 FindBox(qint16 cellNo);
void PaintBox(BoardModel &model, qint16 cellNo);
void PaintDiagonal(BoardModel &model, qint16 row, qint16 column);

// The walk over HitList. Diagonals follow the options window's "斜め有効"
// box, which is read (and so the window's state loaded) for every listed cell.
void AffectedAreas(BoardModel &model);

} // namespace sorabel
