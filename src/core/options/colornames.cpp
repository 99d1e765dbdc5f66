/*
 * Converts between seven color names and their values, and uses that table to describe or set the
 * board's color slots. Names and values are each unique in it, so a listed name turned into a
 * value gives the same name back. slotColorName reads through colorName, and pickColor writes
 * through colorNamed.
 */
#include "options/colornames.h"

#include "board/boardmodel.h"

namespace sorabel {

const std::array<NamedColor, 7> &ColorNames()
{
    static const std::array<NamedColor, 7> names = {{
        {QStringLiteral("赤"), 0x000000FF},
        {QStringLiteral("青"), 0x00FF0000},
        {QStringLiteral("黄色"), 0x0000FFFF},
        {QStringLiteral("黄緑"), 0x0000FF00},
        {QStringLiteral("水色"), 0x00FFFF00},
        {QStringLiteral("ピンク"), 0x00FF00FF},
        {QStringLiteral("白"), 0x00FFFFFF},
    }};
    return names;
}

std::optional<Color> colorNamed(const QString &text)
{
    for (const NamedColor &entry : ColorNames())
        if (entry.text == text)
            return entry.value;
    return std::nullopt;
}

QString colorName(Color value)
{
    for (const NamedColor &entry : ColorNames())
        if (entry.value == value)
            return entry.text;
    return QStringLiteral("色の指定なし");
}

QString slotColorName(const BoardModel &model, int picker)
{
    const Hmodule01 &slots_ = model.colorSlots();
    // This order has to agree with the ColorSlot numbers pickColor casts to.
    const Color values[ColorSlotCount] = {slots_.ColorHit, slots_.ColorArea, slots_.ColorBlank,
                                          slots_.ColorError};
    // ~0u has its top byte set, unlike every entry, so an out-of-range picker gets the text for no
    // color.
    return picker >= 0 && picker < ColorSlotCount ? colorName(values[picker]) : colorName(~0u);
}

void pickColor(BoardModel &model, int picker, const QString &text)
{
    const auto value = colorNamed(text);
    if (value && picker >= 0 && picker < ColorSlotCount)
        model.setColorSlot(ColorSlot(picker), *value);
}

} // namespace sorabel
