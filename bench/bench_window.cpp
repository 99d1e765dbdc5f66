// Every command through the real main window, from the press until the
// window is painted, beside the floor of setting 81 cell colors once and
// painting them.
//
// Each row of the table below puts the window into the state the command
// changes (untimed), presses the command's button or clicks a cell, and
// times two moments: the press returning (every widget holds the new state)
// and the window painted (events processed until a pass delivers none). The
// floor does the same to a window of 81 plain line edits with the cells'
// geometry, font and digits, and is sampled right after each press, so both
// see the same machine. Runs on the offscreen platform.
//   bench_window [presses per command]
#include "bench/benchwindow.h"
#include "bench/boards.h"
#include "bench/figures.h"
#include "bench/settle.h"
#include "board/boardmodel.h"
#include "board/readings.h"
#include "ui/celledit.h"
#include "ui/frmsorabel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <vector>

using namespace sorabel;
using namespace sorabel::bench;

namespace {

EventSettler *settler = nullptr;

void settle()
{
    settler->settle();
}

template <typename T> T *child(QWidget &window, const char *name)
{
    if (auto *main = qobject_cast<frmSorabel *>(&window))
        main->ensureToolsBuilt();
    auto *widget = window.findChild<T *>(QString::fromUtf8(name));
    if (!widget) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(1);
    }
    return widget;
}

void loadBoard(BoardModel &model, const char *board)
{
    UpdateScope scope(model);
    for (int i = 0; i < 81; ++i)
        model.setCellText(i, board[i] == '.' ? BlankMark : QString(QChar(board[i])));
}

// 81 plain line edits with the cells' geometry, font and digits.
class FloorWindow : public QWidget
{
public:
    explicit FloorWindow(frmSorabel &program)
    {
        resize(program.size());
        for (int i = 0; i < 81; ++i) {
            const CellEdit *cell = program.cellBox(i);
            auto *edit = new QLineEdit(this);
            edit->setGeometry(QRect(cell->mapTo(&program, QPoint(0, 0)), cell->size()));
            edit->setFont(cell->font());
            edit->setAlignment(Qt::AlignCenter);
            edit->setText(QString(QChar(SolvedGrid[i])));
            m_edits.push_back(edit);
        }
    }
    // The floor: every cell's color set once.
    void setColors(const QColor &color)
    {
        for (QLineEdit *edit : m_edits) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, color);
            edit->setPalette(palette);
        }
    }

private:
    std::vector<QLineEdit *> m_edits;
};

struct Command
{
    const char *name;
    std::function<void(int)> prepare; // untimed: the state the command changes
    std::function<void(int)> press;   // timed
};

struct Samples
{
    std::vector<double> set, painted; // microseconds
};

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
    model.setJudgementButtonsVisible(true);
    window.show();
    FloorWindow floor(window);
    floor.show();
    settle();

    auto press = [&](const char *name) {
        QPushButton *button = child<QPushButton>(window, name);
        return [button](int) { button->click(); };
    };
    auto judge = [&](int r) {
        child<QPushButton>(window, r % 2 ? "btnSuujiHantei(5)" : "btnSuujiHantei(4)")->click();
    };
    const std::vector<Command> commands = {
        {"和　45 (Command33)", [&](int r) { loadBoard(model, r % 2 ? SumBoardB : SumBoardA); },
         press("Command33")},
        {"同じ数字 (Command35)",
         [&](int r) { loadBoard(model, r % 2 ? DuplicateBoardB : DuplicateBoardA); },
         press("Command35")},
        {"最終数字 (btnNO_NUM_OK)",
         [&](int r) {
             loadBoard(model, DiagonalOpenBoard);
             judge(r);
         },
         press("btnNO_NUM_OK")},
        {"ｵｰﾙｸﾘｱ (btnAllClear)",
         [&](int r) {
             loadBoard(model, SumBoardA);
             judge(r);
         },
         press("btnAllClear")},
        {"色 (btnColor)",
         [&](int r) {
             loadBoard(model, SumBoardA);
             judge(r);
         },
         press("btnColor")},
        {"数字 (btnSpace)", [&](int) { loadBoard(model, SolvedGrid); }, press("btnSpace")},
        {"ﾁｪｯｸ欄 (btnCheck)",
         [&](int) {
             for (int d = 1; d <= 9; ++d)
                 model.setCompletion(d, true);
         },
         press("btnCheck")},
        {"cell entry (click on Text1(40), (41))",
         [&](int r) {
             loadBoard(model, SumBoardA);
             const QString option = QStringLiteral("SUUJI1(%1)").arg(1 + r % 9);
             child<QRadioButton>(window, option.toUtf8().constData())->click();
         },
         [&](int r) {
             CellEdit *cell = window.cellBox(r % 2 ? 40 : 41);
             QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
         }},
        {"縦横領域 (Command41(1))",
         [&](int r) {
             loadBoard(model, SumBoardA);
             judge(r);
             child<QPushButton>(window, "btnColor")->click();
         },
         press("Command41(1)")},
        {"判定 (btnSuujiHantei(4), (5))", [&](int) { loadBoard(model, SumBoardA); }, judge},
    };

    const int presses = argc > 1 ? std::atoi(argv[1]) : 301;
    std::printf("commands through the window (offscreen), medians of %d presses\n", presses);
    QElapsedTimer timer;
    for (const Command &command : commands) {
        for (int r = 0; r < 3; ++r) { // warm up: the first judgement loads the options window
            command.prepare(r);
            command.press(r);
            settle();
        }
        Samples program, base;
        for (int r = 0; r < presses; ++r) {
            command.prepare(r);
            settle();
            timer.start();
            command.press(r);
            program.set.push_back(micros(timer.nsecsElapsed()));
            settle();
            program.painted.push_back(micros(timer.nsecsElapsed()));

            timer.start();
            floor.setColors(r % 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            base.set.push_back(micros(timer.nsecsElapsed()));
            settle();
            base.painted.push_back(micros(timer.nsecsElapsed()));
        }
        const double set = median(program.set), setFloor = median(base.set);
        const double painted = median(program.painted), paintedFloor = median(base.painted);
        const std::string name = command.name;
        print({name + ", press to painted", format("%.1f us", painted), "81 cell colors, painted",
               format("%.1f us", paintedFloor), painted / paintedFloor, ratioGoal(1.5),
               painted / paintedFloor <= 1.5});
        print({name + ", press to widgets set", format("%.1f us", set), "81 cell colors set",
               format("%.1f us", setFloor), set / setFloor, "", true});
    }
    return 0;
}
