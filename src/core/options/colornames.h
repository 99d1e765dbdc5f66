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

// Picker icIro(picker), 0..3, sets ColorHit, ColorArea, ColorBlank, ColorError
// of the model. A text that names no color leaves the slot as it is.
void pickColor(BoardModel &model, int picker, const QString &text);

} // namespace sorabel
