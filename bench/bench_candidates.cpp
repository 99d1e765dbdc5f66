// Candidate marks and new puzzles through the real main window.
//
// 1. The whole board repainted ("色" pressed on a board painted in another
//    colour, press to painted) with all nine candidates in every cell, beside
//    the same with no candidate; the two boards alternate press by press.
// 2. "新しい問題" at each level with the real qqwing, from the menu item
//    until the board is painted, beside qqwing alone run as a process
//    (started and waited for); median of 20 each. Skipped without qqwing.
// Runs on the offscreen platform.
//   bench_candidates [presses] [puzzles]
#include "bench/benchwindow.h"
#include "bench/figures.h"
#include "bench/settle.h"
#include "board/boardmodel.h"
#include "board/candidates.h"
#include "board/newpuzzle.h"
#include "board/readings.h"
#include "ui/frmsorabel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <cstdio>
#include <vector>

using namespace sorabel;
using namespace sorabel::bench;

namespace {

EventSettler *settler = nullptr;

void settle()
{
    settler->settle();
}

std::string ms(double micros)
{
    return format("%.1f ms", micros / 1000.0);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EventSettler events;
    settler = &events;

    BenchWindow windows;
    frmSorabel &window = windows.owner.mainWindow();
    BoardModel &model = windows.owner.model();
    window.show();
    window.ensureToolsBuilt();
    settle();
    auto *colors = window.findChild<QPushButton *>(QStringLiteral("btnColor"));

    const int presses = argc > 1 ? std::atoi(argv[1]) : 301;
    const int puzzles = argc > 2 ? std::atoi(argv[2]) : 20;
    std::printf("candidate marks and new puzzles (offscreen)\n");

    // 1. The board repainted, with and without candidates.
    QElapsedTimer timer;
    std::vector<double> marked, bare;
    for (int r = 0; r < presses + 3; ++r) {
        for (const bool withMarks : {true, false}) {
            {
                UpdateScope scope(model);
                for (int i = 0; i < CellCount; ++i) {
                    model.setCellText(i, BlankMark);
                    model.setCandidates(i, withMarks ? AllCandidates : NoCandidates);
                    model.setCellColor(i, r % 2 ? 0x0000FF : 0xFF0000);
                }
            }
            settle();
            timer.start();
            colors->click();
            settle();
            if (r >= 3)
                (withMarks ? marked : bare).push_back(micros(timer.nsecsElapsed()));
        }
    }
    const double withMarks = median(marked), without = median(bare);
    print({"色 with 9 candidates in all 81 cells, press to painted", format("%.1f us", withMarks),
           "the same without candidates", format("%.1f us", without), withMarks / without,
           ratioGoal(1.5), withMarks / without <= 1.5});

    // 2. New puzzles, menu to painted, beside qqwing alone.
    const QString qqwing = findGenerator(QCoreApplication::applicationDirPath());
    if (qqwing.isEmpty()) {
        std::printf("  qqwing is not installed: new puzzles not measured\n");
        return 0;
    }
    auto *menu = window.findChild<QMenu *>(QStringLiteral("mnuShinkiMondai"));
    for (const PuzzleLevel level : PuzzleLevels) {
        const LevelInfo info = levelInfo(level);
        auto *item =
            window.findChild<QAction *>(QStringLiteral("mnuShinkiMondai") + info.qqwingName);
        std::vector<double> program, alone;
        for (int r = 0; r < puzzles + 1; ++r) {
            settle();
            timer.start();
            item->trigger();
            while (!menu->isEnabled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            settle();
            const double menuToPainted = micros(timer.nsecsElapsed());

            QProcess process;
            timer.start();
            process.start(qqwing, generatorArguments(level));
            process.waitForFinished(20000);
            const double processAlone = micros(timer.nsecsElapsed());
            if (r >= 1) {
                program.push_back(menuToPainted);
                alone.push_back(processAlone);
            }
        }
        const double p = median(program), a = median(alone);
        print({"新しい問題（" + info.name.toStdString() + "）, menu to painted", ms(p),
               "qqwing run alone", ms(a), p / a, "< 1 s", p < 1e6});
    }
    return 0;
}
