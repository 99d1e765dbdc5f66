// What the undo history costs: the time it adds to a command (a click entry
// with and without a history watching the model), the time of undoing and
// redoing a step that changes every cell, and the memory a step holds beside
// the memory of the board itself: for a step that changes all 81 cells (one
// full grid over another that differs in every cell) and for a pasted puzzle
// over another (only the cells whose texts differ). Prints figures only;
// nothing is asserted.
#include "bench/boards.h"
#include "bench/figures.h"
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/history.h"
#include "lists/puzzletext.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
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

PuzzleDigits digitsOf(const QString &text)
{
    return *readPuzzleText(text).digits;
}

struct StepMemory
{
    qint64 board = -1;   // the 81 cells holding `first`, texts included
    qint64 perStep = -1; // one step of History::Depth pastes of first and second in turn
    int changedCells = 0;
};

// The figures stay -1 where the heap cannot be read.
StepMemory measureSteps(const PuzzleDigits &first, const PuzzleDigits &second)
{
    StepMemory memory;
    for (int i = 0; i < CellCount; ++i)
        memory.changedCells += first[i] != second[i];
    auto model = std::make_unique<BoardModel>();
    const qint64 beforeTexts = heapInUse();
    applyPuzzle(*model, first);
    if (beforeTexts < 0)
        return memory;
    memory.board =
        qint64(CellCount * (sizeof(Cell) + sizeof(CellNumber))) + heapInUse() - beforeTexts;
    auto history = std::make_unique<History>(*model);
    const qint64 beforeSteps = heapInUse();
    for (int n = 0; n < History::Depth; ++n)
        applyPuzzle(*model, n % 2 ? first : second);
    memory.perStep = (heapInUse() - beforeSteps) / history->undoCount();
    return memory;
}

} // namespace

int main()
{
    using bench::Figure;
    const PuzzleDigits a = digitsOf(PuzzleA);
    const PuzzleDigits b = digitsOf(PuzzleB);
    const PuzzleDigits full = digitsOf(QString::fromLatin1(bench::SolvedGrid));
    const PuzzleDigits shifted = digitsOf(QString::fromLatin1(bench::ShiftedGrid));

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

        applyPuzzle(watched, full);
        applyPuzzle(watched, shifted);
        const double exchange = medianMicros([&] {
            history.undo();
            history.redo();
        });
        bench::print({"core: undo + redo of a step changing all 81 cells",
                      bench::format("%.2f us", exchange), "", "", 0, "", true});
    }

    // The history may cost no more per step than the board itself.
    const StepMemory all = measureSteps(full, shifted);
    if (all.perStep >= 0) {
        const double ratio = double(all.perStep) / double(all.board);
        bench::print({"core: memory of one undo step changing all 81 cells",
                      bench::format("%.0f B", double(all.perStep)), "the board, 81 digits",
                      bench::format("%.0f B", double(all.board)), ratio, bench::ratioGoal(1.0),
                      ratio <= 1.0});
    }
    const StepMemory paste = measureSteps(a, b);
    if (paste.perStep >= 0) {
        bench::print({"core: memory of one undo step, a paste changing " +
                          std::to_string(paste.changedCells) + " cells",
                      bench::format("%.0f B", double(paste.perStep)),
                      "the board, " +
                          std::to_string(CellCount - std::count(a.begin(), a.end(), 0)) + " digits",
                      bench::format("%.0f B", double(paste.board)),
                      double(paste.perStep) / double(paste.board), "", true});
    }
    return 0;
}
