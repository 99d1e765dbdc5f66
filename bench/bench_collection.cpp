// CountRecords and ReadRecord of the last record on a collection file of
// 32,766 records beside the same on a file of one record: neither may cost
// more as the file grows (goal: at most 2 x the one-record figure).
//
// Both files are real files in a temporary folder, opened and closed by each
// call as the program does. Prints figures only; nothing is asserted.
#include "bench/figures.h"
#include "collection/boardrecord.h"
#include "collection/problemrecord.h"
#include "collection/recordfile.h"
#include "seams.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

using namespace sorabel;

namespace {

// A message goes to stderr, apart from the heading that main prints to stdout, and the run carries
// on after it.
class SilentMessages : public MessageSink
{
public:
    void showMessage(const QString &text) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
};

constexpr int Warmup = 200;
constexpr int Runs = 2001;
constexpr int Rounds = 5;

// Each timed step adds its result here. Because the variable is volatile, the compiler has to keep
// those reads and writes, so the result of a call always counts as used.
volatile qsizetype sink = 0;

QByteArray sampleBytes()
{
    ProblemRecord record;
    record.ProblemNumber = fieldText(QStringLiteral("1"), 5);
    // Every third cell gets a digit and the rest are blank: i = 0, 3, 6 give 1, 4, 7, and i = 9
    // starts again at 1. That fills 27 of the 81 cells.
    for (int i = 0; i < 81; ++i)
        record.Cells[i] = fieldText(i % 3 ? QString() : QString::number(i % 9 + 1), 2);
    record.DiagonalFlag = QStringLiteral("0");
    record.Difficulty = fieldText(QStringLiteral("3"), 2);
    record.Description = fieldText(QStringLiteral("問題の説明"), 50);
    record.Filler = fieldText(QString(), 35);
    return recordBytes(record);
}

void writeRecords(const QString &path, int count)
{
    const QByteArray one = sampleBytes();
    QByteArray bytes;
    // The cast makes the multiplication run in qsizetype rather than int. Reserving the full size
    // up front saves the buffer from growing again and again over 32,766 appends.
    bytes.reserve(qsizetype(count) * RecordSize);
    for (int i = 0; i < count; ++i)
        bytes += one;
    QFile file(path);
    // A short write counts as a failure too, and qFatal ends the program, so no figure is taken
    // from an incomplete file. The QFile destructor closes the file on return, before any timed
    // call opens it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

qint64 medianNs(const std::function<void()> &step)
{
    return bench::medianNs(Warmup, Runs, [&](int) { step(); });
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("one.dat"));
    const QString large = dir.filePath(QStringLiteral("large.dat"));
    constexpr int LargeCount = 32766;
    writeRecords(small, 1);
    writeRecords(large, LargeCount);
    SilentMessages messages;

    // The order matters: each one-record step stands directly before its large-file partner, and
    // the printing loop below pairs them by index.
    const struct
    {
        const char *name;
        std::function<void()> step;
    } steps[] = {
        {"CountRecords, 1-record file", [&] { sink = sink + *CountRecords(small, messages); }},
        {"CountRecords, 32766-record file", [&] { sink = sink + *CountRecords(large, messages); }},
        {"ReadRecord(1), 1-record file",
         [&] { sink = sink + ReadRecord(small, 1, messages)->record.Description.size(); }},
        {"ReadRecord(32766), 32766-record file",
         [&] { sink = sink + ReadRecord(large, LargeCount, messages)->record.Description.size(); }},
    };
    constexpr int StepCount = sizeof(steps) / sizeof(steps[0]);
    // Starting from the largest value lets the first round's median replace it without a special
    // case.
    std::vector<qint64> best(StepCount, std::numeric_limits<qint64>::max());
    // The rounds are the outer loop, so the runs of one step are spread over time. A burst of load
    // then spoils a round or so of a step, and the minimum drops it.
    for (int round = 0; round < Rounds; ++round) {
        for (int s = 0; s < StepCount; ++s)
            best[s] = std::min(best[s], medianNs(steps[s].step));
    }

    std::printf("collection file: lowest of %d medians of %d calls, each opening and closing the "
                "file\n",
                Rounds, Runs);
    // s takes the values 1 and 3, the large-file steps, and s - 1 is the small-file partner.
    // Medians of 30 us and 20 us, for example, give a ratio of 1.5, which meets the goal of 2.
    for (int s = 1; s < StepCount; s += 2) {
        const double ratio = double(best[s]) / double(best[s - 1]);
        bench::print({std::string("core: ") + steps[s].name,
                      bench::format("%.1f us", best[s] / 1000.0), steps[s - 1].name,
                      bench::format("%.1f us", best[s - 1] / 1000.0), ratio, bench::ratioGoal(2.0),
                      ratio <= 2.0});
    }
    return 0;
}
