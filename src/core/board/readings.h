// How cell texts are read: empty-cell marks and the number readings.
//
// One policy serves every reader of a cell text:
//  * A text that is "" or BlankMark is empty; every other text is filled.
//  * A filled text that is not a number text reads as "no number": the readings
//    below return std::nullopt, and a caller treats the cell as holding nothing
//    (it is not counted, adds nothing, matches no digit, is not an open cell,
//    and no analysis ever changes it).
//  * A step that works in 16-bit integers reads through fitInt16(). A value
//    whose integer does not fit the signed 16-bit range reads as std::nullopt
//    there too, which is "a value other than every value the step looks for".
//  * A number beyond the range of a double reads by its size: ±infinity above
//    it; below the smallest double, the smallest double of the number's sign,
//    so a number that is not zero never reads as zero.
//  * Full-width digits, signs, decimal point and exponent letters (typed with a
//    Japanese input method on) read as their half-width forms; leading and
//    trailing half-width or ideographic spaces are ignored.
#pragma once

#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace sorabel {

// BlankMark: the two-space text the program writes into a cleared cell.
inline const QString BlankMark = QStringLiteral("  ");

// True for BlankMark itself: two characters compared in place, as every cell
// text is read through it.
inline bool isBlankMark(const QString &text)
{
    return text.size() == 2 && text.at(0) == BlankMark.at(0) && text.at(1) == BlankMark.at(1);
}

// True for every text except "" and BlankMark. Inline, as every cell text
// is read through it.
inline bool IsFilled(const QString &text)
{
    return !text.isEmpty() && !isBlankMark(text);
}

// Sign, digits with at most one decimal point, optional exponent; spaces around.
bool IsNumberText(const QString &text);

// The number a number text denotes; nullopt for any other text.
std::optional<double> NumberValue(const QString &text);

// NumberValue rounded down (3.7 -> 3, -0.5 -> -1).
std::optional<double> FloorValue(const QString &text);

// NumberValue rounded to nearest, an exact half to the even neighbour.
std::optional<double> RoundValue(const QString &text);
// The rounding of RoundValue, of a value already read.
double roundedValue(double value);

// The 16-bit signed view of a reading; nullopt when absent or out of range.
inline std::optional<qint16> fitInt16(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    if (*value < std::numeric_limits<qint16>::min() || *value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(*value);
}

// Decimal text of an integral value, as written back into controls ("45", "-3").
QString decimalText(qint64 value);

} // namespace sorabel
