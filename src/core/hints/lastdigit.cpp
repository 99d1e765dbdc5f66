#include "hints/lastdigit.h"

#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"

namespace sorabel {

namespace {

// The digit a cell contributes to DigitSeen: its RoundValue when that is 1..9,
// else 0 (empty, 0 or less, 10 or more, not a number, beyond 16 bits).
qint16 presentDigit(const CellNumber &cell)
{
    return cell.round && *cell.round >= 1 && *cell.round <= 9 ? *cell.round : 0;
}

// An open cell is empty or holds a number whose FloorValue is 0 or less. A
// filled text that is not a number, or a value beyond 16 bits, is not open:
// the fill never overwrites what it cannot read.
bool isOpen(const CellNumber &cell)
{
    return !cell.filled || (cell.floor && *cell.floor <= 0);
}

bool inRange(qint16 n)
{
    return n >= 1 && n <= 9;
}

// Sets the DigitSeen flag of every digit that a cell of the unit holds.
void markUnit(const BoardModel &model, const Unit &unit, DigitSeen &seen)
{
    for (const int cellNo : unit) {
        if (const qint16 digit = presentDigit(model.cellNumber(CellIndex(cellNo))))
            seen[digit] = 1;
    }
}

// The slot of the one digit 1..9 missing from DigitSeen when exactly eight
// are seen; 0 otherwise.
qint16 missingDigit(const DigitSeen &seen)
{
    int count = 0;
    qint16 missing = 0;
    for (qint16 d = 1; d <= 9; ++d) {
        if (seen[d] == 1)
            ++count;
        else
            missing = d;
    }
    return count == 8 ? missing : 0;
}

} // namespace

void MarkColumnDigits(const BoardModel &model, qint16 row, qint16 column, DigitSeen &seen)
{
    Q_UNUSED(row);
    if (!inRange(column))
        return;
    markUnit(model, columnUnit(column), seen);
}

void MarkRowDigits(const BoardModel &model, qint16 row, qint16 column, DigitSeen &seen)
{
    Q_UNUSED(column);
    if (!inRange(row))
        return;
    markUnit(model, rowUnit(row), seen);
}

void LastDigitFill(BoardModel &model)
{
    UpdateScope scope(model);
    ClearColors(model);

    DigitSeen seen{};
    for (qint16 row = 1; row <= 9; ++row) {
        for (qint16 column = 1; column <= 9; ++column) {
            const int index = CellIndex(CellNo(row, column));
            // A cell filled earlier in the pass is read as the grid shows it.
            if (!isOpen(model.cellNumber(index)))
                continue;
            for (int d = 1; d <= 9; ++d)
                seen[d] = 0;
            MarkColumnDigits(model, row, column, seen);
            MarkRowDigits(model, row, column, seen);
            const qint16 missing = missingDigit(seen);
            if (missing == 0)
                continue;
            model.setCellText(index, QString(QChar(u'0' + missing)));
            model.setCellColor(index, model.colorSlots().ColorHit);
        }
    }
    // Its red marks the cells it filled, a picture of its own.
    model.setPainting(Painting::None);
}

} // namespace sorabel
