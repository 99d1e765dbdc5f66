// The color value convention and Hmodule01, the board model's four color slots.
#pragma once

#include <QtGlobal>

namespace sorabel {

// A color is a 24-bit value packed as 0x00BBGGRR (red in the lowest byte).
using Color = quint32;

constexpr Color White = 0x00FFFFFF;

constexpr int redOf(Color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Color c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// The four color slots of one board model (each BoardModel holds its own);
// they start at these defaults, change only through the options window's
// picks (BoardModel::setColorSlot), and are never stored.
struct Hmodule01
{
    Color ColorHit = 0x000000FF;   // judged digit, duplicates, fills, sums above 45
    Color ColorArea = 0x00FF0000;  // rows, columns, boxes, diagonals of the judged digit
    Color ColorBlank = 0x00FFFFFF; // filled cells holding 0 outside the areas
    Color ColorError = 0x00000000; // kept and settable, never painted with
};

// The slots in the order of the options window's pickers icIro(0..3).
enum class ColorSlot { Hit, Area, Blank, Error };
constexpr int ColorSlotCount = 4;

} // namespace sorabel
