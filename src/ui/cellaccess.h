// The cells of the grid as a screen reader reads them.
//
// A cell is named by what it holds, then where it stands ("4、ヒント、1行1列",
// "空、1行1列"), and described by what its colour means ("入る", "重複",
// "領域"; board/cellspeech.h). Its text is read and edited as every text
// box's (ui/textbox.h), but it shows no selection (the selection is only
// there so that a typed digit replaces the text) and no read-only state (a
// given takes a click's entry, refuses typing aloud, and its name calls it
// "ヒント"). The typed digit is heard as the key is; a cell's text and
// selection events go.
//
// A screen reader that keeps the names and descriptions it has read (Orca 48
// does) is told of a cell's current ones just before the cell is announced
// as focused, so it never reads an old one.
#pragma once

#include <array>

class QObject;

namespace sorabel {

class BoardModel;
class CellEdit;

void describeCells(const std::array<CellEdit *, 81> &cells, const BoardModel &model);
// Whether `object` is a cell given the interface above (textbox.cpp sends its
// events as the comment above says).
bool isDescribedCell(const QObject *object);

} // namespace sorabel
