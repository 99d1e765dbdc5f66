// The duplicate finder: paints both cells of every pair that holds the same
// digit within one column, row, box or (in diagonal mode) diagonal.
#pragma once

namespace sorabel {

class BoardModel;

void DupColumns(BoardModel &model);
void DupRows(BoardModel &model);
void DupMainDiagonal(BoardModel &model);
void DupAntiDiagonal(BoardModel &model);
void DupBoxes(BoardModel &model);

// The "同じ数字" command: ClearColors, then the checks in order.
void FindDuplicates(BoardModel &model);

} // namespace sorabel
