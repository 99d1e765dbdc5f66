#include "hints/duplicates.h"

#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "board/cellnumbers.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace sorabel {

namespace {

// The positions (bit k for position k) of a unit's cells that belong to a
// matching pair: of the 36 pairs i < j, those whose values are equal and not
// 0. In a unit of digits (every value 0..9, as on any board of digits) the
// same cells are found by counting: a digit that stands at least twice pairs
// every cell holding it.
unsigned pairedPositions(const std::array<qint16, 9> &keys)
{
    const bool digits =
        std::all_of(keys.begin(), keys.end(), [](qint16 key) { return key >= 0 && key <= 9; });
    unsigned paired = 0;
    if (digits) {
        unsigned once = 0;
        unsigned twice = 0;
        for (const qint16 key : keys) {
            const unsigned bit = 1u << key;
            twice |= once & bit;
            once |= bit;
        }
        twice &= ~1u; // 0 never matches
        for (int k = 0; k < 9; ++k)
            paired |= ((twice >> keys[k]) & 1u) << k;
        return paired;
    }
    for (int i = 0; i < 8; ++i) {
        if (keys[i] == 0)
            continue;
        unsigned matches = 0; // the cells j > i that pair with cell i
        for (int j = i + 1; j < 9; ++j)
            matches |= unsigned(keys[j] == keys[i]) << j;
        if (matches != 0)
            paired |= matches | (1u << i);
    }
    return paired;
}

// One run of the checks: what each cell offers for a match, and the cells
// found in a matching pair so far.
//
// A cell's key is its FloorValue as a 16-bit value, or 0 when it can match
// nothing. A pair whose first value is 0 never matches, so empty cells, texts
// that are not numbers and values beyond 16 bits (which match no digit) are
// folded into 0 together with the true zeros.
class DuplicateScan
{
public:
    explicit DuplicateScan(const BoardModel &model)
    {
        BoardNumbers numbers;
        readBoardNumbers(model, numbers);
        for (int i = 0; i < CellCount; ++i)
            m_keys[i] = numbers[i].floor.value_or(0);
    }

    // Marks both cells of every matching pair of one unit. A marked cell is
    // never unmarked.
    void scan(const Unit &unit)
    {
        std::array<qint16, 9> keys;
        for (int k = 0; k < 9; ++k)
            keys[k] = m_keys[CellIndex(unit[k])];
        unsigned paired = pairedPositions(keys);
        for (int k = 0; paired != 0; ++k, paired >>= 1) {
            if (paired & 1u)
                m_marked.set(CellIndex(unit[k]));
        }
    }

    void columns()
    {
        for (int column = 1; column <= 9; ++column)
            scan(columnUnit(column));
    }

    // Rows are compared by value like every other unit, not by their texts: a
    // given loaded from a collection file reads "5 " and a digit placed with
    // the mouse reads "5", and that pair is the commonest repeat a user makes.
    void rows()
    {
        for (int row = 1; row <= 9; ++row)
            scan(rowUnit(row));
    }

    void boxes()
    {
        for (int box = 1; box <= 9; ++box)
            scan(boxUnit(box));
    }

    // Paints every marked cell ColorHit. Every pair paints the same colour
    // and the command is announced once, so painting each cell once at the
    // end leaves what painting both cells at each match would leave.
    void paint(BoardModel &model) const
    {
        const Colour hit = model.colorSlots().ColorHit;
        for (int i = 0; i < CellCount; ++i) {
            if (m_marked.test(i))
                model.setCellColor(i, hit);
        }
    }

private:
    std::array<qint16, CellCount> m_keys;
    std::bitset<CellCount> m_marked;
};

} // namespace

void DupColumns(BoardModel &model)
{
    UpdateScope scope(model);
    DuplicateScan scan(model);
    scan.columns();
    scan.paint(model);
}

void DupRows(BoardModel &model)
{
    UpdateScope scope(model);
    DuplicateScan scan(model);
    scan.rows();
    scan.paint(model);
}

void DupMainDiagonal(BoardModel &model)
{
    UpdateScope scope(model);
    DuplicateScan scan(model);
    scan.scan(mainDiagonal());
    scan.paint(model);
}

void DupAntiDiagonal(BoardModel &model)
{
    UpdateScope scope(model);
    DuplicateScan scan(model);
    scan.scan(antiDiagonal());
    scan.paint(model);
}

void DupBoxes(BoardModel &model)
{
    UpdateScope scope(model);
    DuplicateScan scan(model);
    scan.boxes();
    scan.paint(model);
}

void FindDuplicates(BoardModel &model)
{
    UpdateScope scope(model);
    ClearColors(model);
    // The checks only paint, so one reading of the texts serves all of them.
    DuplicateScan scan(model);
    scan.columns();
    scan.rows();
    if (model.diagonalMode()) {
        scan.scan(mainDiagonal());
        scan.scan(antiDiagonal());
    }
    scan.boxes();
    scan.paint(model);
}

} // namespace sorabel
