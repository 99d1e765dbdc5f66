// Hmodule01: the process-wide colour slots and the colour value convention.
#pragma once

#include <QtGlobal>

namespace sorabel {

// A colour is a 24-bit value packed as 0x00BBGGRR (red in the lowest byte).
using Colour = quint32;

constexpr Colour White = 0x00FFFFFF;

constexpr int redOf(Colour c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Colour c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// The four colour slots; set to these defaults at start-up, changed only by
// the options window, never stored.
struct Hmodule01
{
    Colour ColorHit = 0x000000FF;   // judged digit, duplicates, fills, sums above 45
    Colour ColorArea = 0x00FF0000;  // rows, columns, boxes, diagonals of the judged digit
    Colour ColorBlank = 0x00FFFFFF; // filled cells holding 0 outside the areas
    Colour ColorError = 0x00000000; // kept and settable, never painted with
};

} // namespace sorabel
