#include "hints/sums.h"

#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "board/cellnumbers.h"

#include <array>

namespace sorabel {

namespace {

// A row, column or diagonal sum above this is marked: 45 = 1 + 2 + ... + 9.
constexpr int DigitTotal = 45;

// What a LineCode selects: the nine cells of the line and its result box.
struct Line
{
    const Unit *cells = nullptr;
    int resultBox = -1;
};

// The LineCode table: rows 1..9 go to Text4, columns 1..9 to Text5, the main
// diagonal to Text7 and the anti-diagonal to Text6. Code 9 selects nothing.
Line lineOf(qint16 lineCode)
{
    if (lineCode >= rowLine(1) && lineCode <= rowLine(9)) {
        const int row = lineCode + 1;
        return {&rowUnit(row), rowSumBox(row)};
    }
    if (lineCode >= columnLine(1) && lineCode <= columnLine(9)) {
        const int column = lineCode - 9;
        return {&columnUnit(column), columnSumBox(column)};
    }
    if (lineCode == MainDiagonalLine)
        return {&mainDiagonal(), MainDiagonalSumBox};
    if (lineCode == AntiDiagonalLine)
        return {&antiDiagonal(), AntiDiagonalSumBox};
    return {};
}

// Decimal text of a total. Nine digits sum to 0..81, and so many cells can be
// counted: those texts are made once and shared, so that a sum command makes
// no new text for a board of digits. Any other total is written into `other`.
const QString &totalText(int total, QString &other)
{
    constexpr int Shared = 82;
    static const std::array<QString, Shared> shared = [] {
        std::array<QString, Shared> texts;
        for (int i = 0; i < Shared; ++i)
            texts[i] = decimalText(i);
        return texts;
    }();
    if (total >= 0 && total < Shared)
        return shared[total];
    other = decimalText(total);
    return other;
}

// One reading of the board for a sum command: what each cell adds and the
// filled-cell count. A filled cell adds its rounded value; a cell whose rounded
// value does not fit 16 bits, or whose text is not a number, adds nothing. No
// sum changes a cell, so one reading serves every step of SumAll.
struct SumBoard
{
    explicit SumBoard(const BoardModel &model)
    {
        BoardNumbers numbers;
        readBoardNumbers(model, numbers);
        int counted = 0;
        for (int i = 0; i < CellCount; ++i) {
            addend[i] = numbers[i].round.value_or(0);
            counted += numbers[i].counted ? 1 : 0;
        }
        QString other;
        countText = totalText(counted, other);
    }

    // Nine 16-bit values always fit an int, so the true sum is kept.
    int total(const Unit &cells) const
    {
        int sum = 0;
        for (const int cellNo : cells)
            sum += addend[CellIndex(cellNo)];
        return sum;
    }

    std::array<int, CellCount> addend{};
    QString countText; // Setting as CountFilled writes it for these cells
};

// CountFilled on the cells the sums have read: every line and box sum ends
// with it, and the count that Setting shows is its one visible effect.
void refreshCount(BoardModel &model, const SumBoard &board)
{
    model.setText(Field::Setting, board.countText);
}

void sumLine(BoardModel &model, const SumBoard &board, const Line &line)
{
    const int total = board.total(*line.cells);
    // The white of an unmarked sum is fixed; it does not follow ColorBlank.
    const Colour colour = total > DigitTotal ? model.colorSlots().ColorHit : White;
    QString other;
    model.setSumBox(line.resultBox, totalText(total, other), colour);
    refreshCount(model, board);
}

// A box sum is never marked: its result box keeps whatever colour it has.
void sumBox(BoardModel &model, const SumBoard &board, int box)
{
    QString other;
    model.setSumBoxText(boxSumBox(box), totalText(board.total(boxUnit(box)), other));
    refreshCount(model, board);
}

} // namespace

void SumLine(BoardModel &model, qint16 lineCode)
{
    const Line line = lineOf(lineCode);
    if (!line.cells)
        return;
    UpdateScope scope(model);
    sumLine(model, SumBoard(model), line);
}

void SumBox(BoardModel &model, int box)
{
    if (box < 1 || box > 9)
        return;
    UpdateScope scope(model);
    sumBox(model, SumBoard(model), box);
}

void SumAll(BoardModel &model)
{
    UpdateScope scope(model);
    const SumBoard board(model);
    for (int column = 1; column <= 9; ++column)
        sumLine(model, board, lineOf(columnLine(column)));
    for (int row = 1; row <= 9; ++row)
        sumLine(model, board, lineOf(rowLine(row)));
    if (model.diagonalMode()) {
        sumLine(model, board, lineOf(MainDiagonalLine));
        sumLine(model, board, lineOf(AntiDiagonalLine));
    }
    for (int box = 1; box <= 9; ++box)
        sumBox(model, board, box);
}

} // namespace sorabel
