// Collection problems drawn to a PDF, as "sorabel --print-pdf FILE 1-100
// OUT.pdf" draws them: 100 problems, four to a page, 25 pages (goal: under
// two seconds), the whole process started as a script starts it; beside the
// program reading the same file for --export, which starts and reads alike
// but draws nothing. Then the peak memory of printing 100 and 4,000 problems
// (25 and 1,000 pages): the pages are written as they are drawn, so the
// second stays near the first. Prints figures only; nothing is asserted.
#include "bench/figures.h"
#include "board/boardmodel.h"
#include "collection/boardrecord.h"
#include "collection/problemrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sys/resource.h>

using namespace sorabel;

namespace {

constexpr int Runs = 7;

void writeCollection(const QString &path, int problems)
{
    std::mt19937 random(23);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    for (int n = 1; n <= problems; ++n) {
        BoardModel board;
        for (int i = 0; i < 81; ++i) {
            const unsigned digit = random() % 24;
            if (digit < 9)
                board.setCellText(i, QString::number(digit + 1));
        }
        board.setText(Field::txtMondaiMemo, QStringLiteral("問題集の %1 番").arg(n));
        file.write(recordBytes(*RecordFromBoard(board, QString::number(n))));
    }
}

void runProgram(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(SORABEL_PROGRAM), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("sorabel %s failed: %s", qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
}

long childrenPeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

std::string ms(long long ns)
{
    return bench::format("%.1f ms", ns / 1e6);
}

std::string mib(long kib)
{
    return bench::format("%.1f MiB", kib / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString hundred = dir.filePath(QStringLiteral("hundred.dat"));
    const QString many = dir.filePath(QStringLiteral("many.dat"));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    writeCollection(hundred, 100);
    writeCollection(many, 4000);

    // Memory first, the smaller print first: the children's peak only grows.
    runProgram({QStringLiteral("--print-pdf"), hundred, QStringLiteral("1-100"), out});
    const long small = childrenPeakKiB();
    const qint64 smallBytes = QFile(out).size();
    runProgram({QStringLiteral("--print-pdf"), many, QStringLiteral("1-"), out});
    const long large = childrenPeakKiB();
    const qint64 largeBytes = QFile(out).size();

    const long long print = bench::medianNs(1, Runs, [&](int) {
        runProgram({QStringLiteral("--print-pdf"), hundred, QStringLiteral("1-100"), out});
    });
    const auto exportAll = [&](int) { runProgram({QStringLiteral("--export"), hundred}); };
    const long long floor = bench::medianNs(1, Runs, exportAll);

    std::printf("--print-pdf: median of %d runs; PDF of 25 pages %.0f KiB, of 1,000 pages "
                "%.0f KiB\n",
                Runs, smallBytes / 1024.0, largeBytes / 1024.0);
    bench::print({"--print-pdf of 100 problems, 25 pages (the program)", ms(print),
                  "--export of the same file", ms(floor), double(print) / double(floor), "< 2 s",
                  print < 2000000000LL});
    bench::print({"peak memory of --print-pdf, 4,000 problems (1,000 pages)", mib(large),
                  "the same for 100 problems (25 pages)", mib(small), double(large) / double(small),
                  "", true});
    return 0;
}
