// ColorNames: the seven named colours the options window offers for every
// colour slot, and how a picked name sets a slot.
#pragma once

#include "board/hmodule01.h"

#include <QString>
#include <array>
#include <optional>

namespace sorabel {

struct NamedColour
{
    QString text;
    Colour value; // 0x00BBGGRR, also the swatch's fill
};

const std::array<NamedColour, 7> &ColorNames();

// The value of the first entry whose text equals the given text exactly.
std::optional<Colour> colorNamed(const QString &text);

// Picker icIro(picker), 0..3, sets ColorHit, ColorArea, ColorBlank, ColorError.
// A text that names no colour leaves the slot as it is.
void pickColor(Hmodule01 &colors, int picker, const QString &text);

} // namespace sorabel
