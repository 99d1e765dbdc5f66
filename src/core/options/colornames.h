// ColorNames: the seven named colors the options window offers for every
// color slot, and how a picked name sets a slot.
#pragma once

#include "board/colorslots.h"

#include <QString>
#include <array>
#include <optional>

namespace sorabel {

class BoardModel;

struct NamedColor
{
    QString text;
    Color value; // 0x00BBGGRR, also the swatch's fill
};

const std::array<NamedColor, 7> &ColorNames();

// The value of the first entry whose text equals the given text exactly.
std::optional<Color> colorNamed(const QString &text);

// The text of the first entry of that value; "色の指定なし" for a value none has.
QString colorName(Color value);
// The color that picker icIro(picker), 0..3, stands for, as the board uses
// it now: the text a screen reader says for a picker that shows none.
QString slotColorName(const BoardModel &model, int picker);

// Picker icIro(picker), 0..3, sets ColorHit, ColorArea, ColorBlank, ColorError
// of the model. A text that names no color leaves the slot as it is.
void pickColor(BoardModel &model, int picker, const QString &text);

} // namespace sorabel
