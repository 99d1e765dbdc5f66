// The affected areas ("縦横領域"): paints the row, column, box (and diagonal)
// of every cell listed in HitList, then the listed cell itself.
#pragma once

#include <QtGlobal>

namespace sorabel {

class BoardModel;

// Answers whether diagonals are painted: the state of the options window's
// "斜め有効" box (the window layer creates that window on demand).
class DiagonalSwitch
{
public:
    virtual ~DiagonalSwitch() = default;
    virtual bool diagonalPainted() = 0;
};

void PaintColumn(BoardModel &model, qint16 column);
void PaintRow(BoardModel &model, qint16 row);
qint16 FindBox(qint16 cellNo);
void PaintBox(BoardModel &model, qint16 cellNo);
void PaintDiagonal(BoardModel &model, qint16 row, qint16 column);

// The walk over HitList.
void AffectedAreas(BoardModel &model, DiagonalSwitch &diagonals);

} // namespace sorabel
