// Time per call of the sums, the duplicate finder and the last-digit fill,
// beside the floor that no command touching the board can beat: one pass that
// reads every cell text and writes every cell color inside one update scope.
//
// Each call starts from the same state (texts, design-time colors, untouched
// sum boxes), set up outside the timed region, so every command does its full
// work on every repetition. Prints figures only; nothing is asserted.
#include "bench/boards.h"
#include "bench/figures.h"
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "hints/duplicates.h"
#include "hints/lastdigit.h"
#include "hints/sums.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

using namespace sorabel;

namespace {

using bench::SolvedGrid;
// Every row reads 1..9 with its own column left open on the main diagonal:
// each column repeats one digit eight times, each box three digits thrice.
QString manyDuplicates()
{
    QString grid;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column)
            grid += column == row ? QLatin1Char('.') : QChar(u'0' + column);
    }
    return grid;
}

// Every figure is the median of Runs calls; the rounds interleave the floor
// and the commands, and the lowest median of the rounds is printed, so that a
// burst of load on the machine does not land on one figure alone.
constexpr int Warmup = 200;
constexpr int Runs = 4001;
constexpr int Rounds = 7;

volatile qsizetype sink = 0;

struct Board
{
    const char *name;
    QString grid;
};

void restore(BoardModel &model, const QString &grid)
{
    UpdateScope scope(model);
    for (int i = 0; i < CellCount; ++i) {
        const QChar c = grid.at(i);
        model.setCellText(i, c == QLatin1Char('.') ? BlankMark : QString(c));
        model.setCellColor(i, designColor(rowOf(i + 1), columnOf(i + 1)));
    }
    for (int b = 0; b < UnitCount; ++b)
        model.setSumBox(b, QStringLiteral(" "), White);
    model.setText(Field::Setting, QStringLiteral("0"));
}

qint64 medianNs(BoardModel &model, const QString &grid, const std::function<void()> &step)
{
    return sorabel::bench::medianNs(
        Warmup, Runs, [&] { restore(model, grid); }, [&](int) { step(); });
}

} // namespace

int main()
{
    using namespace sorabel::bench;
    const Board boards[] = {{"full valid board", QString::fromLatin1(SolvedGrid)},
                            {"many duplicates", manyDuplicates()}};
    std::printf("nanoseconds per call, diagonal mode on; lowest of %d medians of %d calls\n",
                Rounds, Runs);
    for (const Board &board : boards) {
        BoardModel model;
        model.setDiagonalMode(true);

        bool flip = false;
        const auto floorPass = [&] {
            UpdateScope scope(model);
            const Color color = flip ? 0x00FF0000 : 0x000000FF;
            flip = !flip;
            qsizetype read = 0;
            for (int i = 0; i < CellCount; ++i) {
                read += model.cellText(i).size();
                model.setCellColor(i, color);
            }
            sink = sink + read;
        };
        const struct
        {
            const char *name;
            std::function<void()> step;
        } steps[] = {
            {"(empty timing)", [] {}},
            {"floor", floorPass},
            {"SumAll", [&] { SumAll(model); }},
            {"FindDuplicates", [&] { FindDuplicates(model); }},
            {"LastDigitFill", [&] { LastDigitFill(model); }},
        };
        constexpr int StepCount = sizeof(steps) / sizeof(steps[0]);
        std::vector<qint64> best(StepCount, std::numeric_limits<qint64>::max());
        for (int round = 0; round < Rounds; ++round) {
            for (int s = 0; s < StepCount; ++s)
                best[s] = std::min(best[s], medianNs(model, board.grid, steps[s].step));
        }

        const std::string floorName = "core: read 81 texts, set 81 colors";
        const std::string floorValue = format("%.0f ns", double(best[1]));
        std::printf("%s (empty timing %lld ns)\n", board.name, static_cast<long long>(best[0]));
        for (int s = 2; s < StepCount; ++s)
            print({std::string("core: ") + steps[s].name + ", " + board.name,
                   format("%.0f ns", double(best[s])), floorName, floorValue,
                   double(best[s]) / double(best[1]), "", true});
    }
    return 0;
}
