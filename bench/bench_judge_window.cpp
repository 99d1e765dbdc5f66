// One digit judgement through the real main window (button press until every
// widget shows the new state) beside the floor of setting every cell widget's
// color once. Runs on the offscreen platform.
#include "bench/boards.h"
#include "board/boardmodel.h"
#include "board/readings.h"
#include "seams.h"
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace sorabel;

namespace {

class SilentMessages : public MessageSink
{
public:
    void showMessage(const QString &) override {}
};

// Answers at once with a null QString, so a request for a file opens no dialog that would hold up
// the run.
class NoFiles : public FileChooser
{
public:
    QString chooseFile() override { return QString(); }
};

using bench::SolvedGrid;

// Takes its own copy, as sorting reorders the values. The list must not be empty. For an even
// count the upper middle value is used: with 2000 runs that is index 1000.
double medianMicros(std::vector<qint64> nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return nanos[nanos.size() / 2] / 1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the QApplication is constructed, since Qt picks its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentMessages messages;
    NoFiles files;
    FormOwner windows(Seams{messages, files});
    frmSorabel &window = windows.mainWindow();
    window.show();
    BoardModel &model = windows.model();
    // Leaves cells 3, 13, 23 and so on up to 73 blank, which is 8 open cells and 73 digits.
    for (int i = 0; i < 81; ++i)
        model.setCellText(i, i % 10 == 3 ? BlankMark : QString(QChar(SolvedGrid[i])));
    model.setJudgementButtonsVisible(true);
    // Handles the events queued by showing and filling the window, so that they do not fall into
    // the first timed press.
    app.processEvents();

    auto *four = window.findChild<QPushButton *>(QStringLiteral("btnSuujiHantei(4)"));
    auto *five = window.findChild<QPushButton *>(QStringLiteral("btnSuujiHantei(5)"));
    const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;

    std::vector<qint64> judge, floor;
    QElapsedTimer timer;
    // Press and floor are timed in turn within one run, so a change in machine load touches both
    // lists alike. Even runs press one button and odd runs the other.
    for (int r = 0; r < runs; ++r) {
        timer.start();
        (r % 2 ? five : four)->click();
        judge.push_back(timer.nsecsElapsed());

        // The color differs from the one the previous floor pass set.
        const Color color = r % 2 ? 0x00FF0000 : 0x000000FF;
        timer.start();
        for (int i = 0; i < 81; ++i)
            setBaseColor(window.cellBox(i), color);
        floor.push_back(timer.nsecsElapsed());
        // Both times are already taken here, so the work done for these events counts towards
        // neither figure.
        if (r % 50 == 0)
            app.processEvents(); // let the pending repaints go, as between presses
    }
    const double j = medianMicros(judge), f = medianMicros(floor);
    std::printf("judgement through the window, median of %d presses\n", runs);
    std::printf("  press to widgets updated  %9.1f us\n", j);
    std::printf("  floor (81 cell colors)   %9.1f us\n", f);
    std::printf("  ratio                     %9.2f x (goal: <= 1.5 x)\n", j / f);
    return 0;
}
