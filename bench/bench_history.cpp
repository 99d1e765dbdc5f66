// What the undo history costs: the time it adds to a command (a click entry
// with and without a history watching the model), the time of undoing and
// redoing a step that changes every cell, and the memory a step holds beside
// the memory of the board itself. Prints figures only; nothing is asserted.
#include "bench/figures.h"
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/history.h"
#include "board/puzzletext.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace sorabel;

namespace {

const QString PuzzleA = QStringLiteral(
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
const QString PuzzleB = QStringLiteral(
    "..9748...7.........2.1.9.....7...24..64.1.59..98...3.....8.3.2.........6...2759..");

constexpr int Runs = 4001;

// Median of Runs timed calls, in microseconds.
double medianMicros(const std::function<void()> &call)
{
    return bench::medianNs(0, Runs, [&](int) { call(); }) / 1000.0;
}

// Click entries that alternate two digits on one cell, so each one changes it.
double clickEntryMicros(BoardModel &model)
{
    int n = 0;
    return medianMicros([&] {
        model.setSelectedOption(1 + (n++ % 2));
        CellEntry(model, 40);
    });
}

qint64 heapInUse()
{
#ifdef __GLIBC__
    return qint64(mallinfo2().uordblks);
#else
    return -1;
#endif
}

} // namespace

int main()
{
    using bench::Figure;
    const PuzzleDigits a = *readPuzzleText(PuzzleA).digits;
    const PuzzleDigits b = *readPuzzleText(PuzzleB).digits;

    {
        BoardModel bare;
        applyPuzzle(bare, a);
        BoardModel watched;
        applyPuzzle(watched, a);
        History history(watched);
        const double without = clickEntryMicros(bare);
        const double with = clickEntryMicros(watched);
        bench::print({"core: click entry, with the undo history", bench::format("%.2f us", with),
                      "click entry, no history", bench::format("%.2f us", without), with / without,
                      "", true});

        applyPuzzle(watched, b);
        const double exchange = medianMicros([&] {
            history.undo();
            history.redo();
        });
        bench::print({"core: undo + redo of a pasted board", bench::format("%.2f us", exchange), "",
                      "", 0, "", true});
    }

    // Memory: the board's 81 cells with the texts of a puzzle, and
    // History::Depth steps that each change all 81 cells (pastes of two
    // puzzles in turn).
    auto model = std::make_unique<BoardModel>();
    const qint64 beforeTexts = heapInUse();
    applyPuzzle(*model, a);
    const qint64 board =
        qint64(81 * (sizeof(Cell) + sizeof(CellNumber))) + heapInUse() - beforeTexts;
    auto history = std::make_unique<History>(*model);
    const qint64 beforeSteps = heapInUse();
    for (int n = 0; n < History::Depth; ++n)
        applyPuzzle(*model, n % 2 ? a : b);
    const qint64 perStep = (heapInUse() - beforeSteps) / history->undoCount();
    if (beforeSteps >= 0) {
        const double ratio = double(perStep) / double(board);
        bench::print({"core: memory of one undo step changing all 81 cells",
                      bench::format("%.0f B", double(perStep)), "the board's 81 cells",
                      bench::format("%.0f B", double(board)), ratio, bench::ratioGoal(1.0),
                      ratio <= 1.0});
    }
    return 0;
}
