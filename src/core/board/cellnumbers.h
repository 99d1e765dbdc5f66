// The readings of a cell text that the analyses work with, in the 16-bit view
// their steps use. The board model keeps them for every cell, made again
// whenever a cell's text changes, so an analysis reads no text itself.
//
// Most texts are ones the program wrote ("5", "5 " from a collection file,
// BlankMark). Those forms are read without the general number parser; every
// other text goes through board/readings.h, so both paths give one answer.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace sorabel {

class BoardModel;

struct CellNumber
{
    bool filled = false;         // IsFilled
    bool number = false;         // IsNumberText
    std::optional<qint16> floor; // FloorValue; nullopt when empty, not a number or beyond 16 bits
    std::optional<qint16> round; // RoundValue; nullopt as for floor
    bool counted = false;        // what CountFilled counts: filled and NumberValue > 0
};

namespace detail {

// The readings of a filled text in any form, through board/readings.h.
void readFilledText(const QString &text, CellNumber &cell);

// The value of ASCII spaces around one to four ASCII digits ("5", "5 ", " 5",
// "05"), which is its own floor and rounding and always fits 16 bits; -1 for a
// text of any other form.
inline int plainDigits(const QChar *chars, qsizetype size)
{
    qsizetype begin = 0;
    qsizetype end = size;
    while (begin < end && chars[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && chars[end - 1] == QLatin1Char(' '))
        --end;
    if (end == begin || end - begin > 4)
        return -1;
    int value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t u = chars[i].unicode();
        if (u < u'0' || u > u'9')
            return -1;
        value = value * 10 + (u - u'0');
    }
    return value;
}

// Writes the readings of a text into `cell`, field by field.
inline void readCellNumberInto(const QString &text, CellNumber &cell)
{
    // IsFilled, spelt out: this runs for every cell of every command.
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    cell.filled =
        !(size == 0 || (size == 2 && chars[0] == QLatin1Char(' ') && chars[1] == QLatin1Char(' ')));
    cell.number = false;
    cell.floor.reset();
    cell.round.reset();
    cell.counted = false;
    if (!cell.filled)
        return;
    const int plain = plainDigits(chars, size);
    if (plain < 0) {
        readFilledText(text, cell);
        return;
    }
    cell.number = true;
    cell.floor = static_cast<qint16>(plain);
    cell.round = static_cast<qint16>(plain);
    cell.counted = plain > 0;
}

} // namespace detail

inline CellNumber readCellNumber(const QString &text)
{
    CellNumber cell;
    detail::readCellNumberInto(text, cell);
    return cell;
}

// The readings of all 81 cells, in CellIndex order, as the model keeps them.
using BoardNumbers = std::array<CellNumber, 81>;
void readBoardNumbers(const BoardModel &model, BoardNumbers &numbers);

} // namespace sorabel
