// Time of one digit judgement on a nearly full board, beside the floor that
// no judgement can beat: one pass that reads every cell text and writes every
// cell color on the model inside one update scope. The sums step is timed on
// its own as well, as it is the largest part of a judgement.
#include "bench/boards.h"
#include "bench/figures.h"
#include "bench/silentmessages.h"
#include "board/boardmodel.h"
#include "board/readings.h"
#include "hints/affectedareas.h"
#include "hints/judgement.h"
#include "hints/sums.h"
#include "seams.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace sorabel;

namespace {

// A solved grid with the cells below left open.
using bench::SolvedGrid;
constexpr int OpenCells[] = {3, 17, 41, 58, 80};

constexpr int Warmup = 200;
constexpr int Runs = 5001;

template <typename Step> qint64 medianNs(Step step)
{
    return bench::medianNs(Warmup, Runs, step);
}

void loadBoard(BoardModel &model)
{
    UpdateScope scope(model);
    for (int i = 0; i < 81; ++i)
        model.setCellText(i, QString(QLatin1Char(SolvedGrid[i])));
    for (const int cellNo : OpenCells)
        model.setCellText(cellNo - 1, BlankMark);
}

} // namespace

int main()
{
    BoardModel model;
    loadBoard(model);
    bench::SilentMessages sink;

    // Digits in turn, so that every run repaints the board.
    const qint64 judge = medianNs([&](int i) { JudgeDigit(model, i % 9 + 1, sink); });

    // The sums step alone, to show how much of the judgement it takes.
    const qint64 sums = medianNs([&](int) {
        UpdateScope scope(model);
        SumAll(model);
    });

    // Two colors in turn, so that every write is a change.
    qint64 checksum = 0;
    const qint64 floor = medianNs([&](int i) {
        UpdateScope scope(model);
        const Color color = (i % 2) ? 0x00FF0000 : 0x000000FF;
        for (int c = 0; c < 81; ++c) {
            checksum += model.cellText(c).size();
            model.setCellColor(c, color);
        }
    });

    using namespace sorabel::bench;
    const std::string floorName = "core: read 81 texts, set 81 colors";
    const std::string floorValue = format("%.0f ns", double(floor));
    std::printf("the judgement in the core, nearly full board, medians of %d calls\n", Runs);
    print({"core: JudgeDigit", format("%.0f ns", double(judge)), floorName, floorValue,
           double(judge) / double(floor), "", true});
    print({"core: SumAll (a step of JudgeDigit)", format("%.0f ns", double(sums)), floorName,
           floorValue, double(sums) / double(floor), "", true});
    return checksum > 0 ? 0 : 1;
}
