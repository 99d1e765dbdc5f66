// What the undo history costs: the time it adds to a command (a click entry
// with and without a history watching the model), the time of undoing and
// redoing a step that changes every cell, and the memory a step holds beside
// the memory of the board itself. Prints figures only; nothing is asserted.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/history.h"
#include "board/puzzletext.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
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
    std::vector<qint64> times;
    times.reserve(Runs);
    QElapsedTimer timer;
    for (int i = 0; i < Runs; ++i) {
        timer.start();
        call();
        times.push_back(timer.nsecsElapsed());
    }
    std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
    return times[Runs / 2] / 1000.0;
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
    const PuzzleDigits a = *readPuzzleText(PuzzleA).digits;
    const PuzzleDigits b = *readPuzzleText(PuzzleB).digits;

    {
        BoardModel bare;
        applyPuzzle(bare, a);
        BoardModel watched;
        applyPuzzle(watched, a);
        History history(watched);
        std::printf("click entry, no history:       %8.2f us\n", clickEntryMicros(bare));
        std::printf("click entry, with the history: %8.2f us\n", clickEntryMicros(watched));

        applyPuzzle(watched, b);
        std::printf("undo + redo of a pasted board: %8.2f us\n", medianMicros([&] {
                        history.undo();
                        history.redo();
                    }));
    }

    // Memory: one board, and History::Depth steps that each change all 81
    // cells (pastes of two puzzles in turn).
    const qint64 beforeBoard = heapInUse();
    auto model = std::make_unique<BoardModel>();
    applyPuzzle(*model, a);
    const qint64 board = heapInUse() - beforeBoard;
    auto history = std::make_unique<History>(*model);
    const qint64 beforeSteps = heapInUse();
    for (int n = 0; n < History::Depth; ++n)
        applyPuzzle(*model, n % 2 ? a : b);
    const qint64 steps = heapInUse() - beforeSteps;
    std::printf("steps held:                    %8d\n", history->undoCount());
    if (board >= 0) {
        std::printf("heap of the board model:       %8lld bytes (the 81 cells alone: %zu bytes"
                    " and their texts)\n",
                    static_cast<long long>(board), 81 * (sizeof(Cell) + sizeof(CellNumber)));
        std::printf("heap per full-board step:      %8lld bytes\n",
                    static_cast<long long>(steps / History::Depth));
    }
    return 0;
}
