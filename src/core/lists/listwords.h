// What the line classifier, the joiner and the paste share: how characters
// are seen, and the words that say what is wrong with a puzzle.
#pragma once

#include <QString>
#include <QStringView>

namespace sorabel {

// A full-width form (U+FF01..U+FF5E) as its half-width character.
inline char16_t halfWidth(char16_t c)
{
    return c >= 0xFF01 && c <= 0xFF5E ? char16_t(c - 0xFF01 + 0x21) : c;
}

// The character at `at` as the user sees it: a surrogate pair stays whole, and
// a character that prints nothing is named by its code.
QString shownCharacter(QStringView text, qsizetype at);

// The field --export writes between the difficulty and the description of
// a diagonal problem, which --import reads back (and other programs take
// for a part of the description).
inline QStringView diagonalMark()
{
    return u"斜め";
}

namespace words {

QString foreignText(const QString &foreign);
// A one-line puzzle with another number of cells than 81.
QString countText(int cellsFound);
// A row of a grid with another number of cells than 9.
QString rowCountText(int cells);
// A grid of `rows` rows, broken off by line `line` (0: by the end of the
// text), which is empty or not a row.
QString brokenGridText(int rows, qint64 line, bool empty);
QString twoPuzzlesText();
QString spacedThenTextText(int cells);

} // namespace words

} // namespace sorabel
