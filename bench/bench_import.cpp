// A list of 10,000 puzzles brought into a new collection file, as
// "sorabel --import LIST FILE" does (goal: under a second), a list of 99,999,
// as many as a file holds (goal: under two seconds), and the file
// taken out again with --export. Each beside its floor: the same record
// bytes written to a file straight, and the file read straight.
//
// The program's own figure is the whole process, started as a script starts
// it; the core's figure is the import alone, in this process. Real files in a
// temporary folder. Also the peak memory of the --import process beside the
// program started to print its version. Prints figures only; nothing is
// asserted.
#include "bench/figures.h"
#include "bench/silentmessages.h"
#include "board/grid.h"
#include "collection/problemrecord.h"
#include "lists/listexport.h"
#include "lists/listimport.h"
#include "lists/puzzletext.h"
#include "seams.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

using namespace sorabel;

namespace {

constexpr int Puzzles = 10000;
constexpr int FullFile = 99999;
constexpr int Runs = 7;

// One-line puzzles with a short description each.
QString puzzleList(int puzzles = Puzzles)
{
    std::mt19937 random(17);
    QString list;
    for (int p = 0; p < puzzles; ++p) {
        for (int i = 0; i < CellCount; ++i) {
            const unsigned digit = random() % 20;
            list += digit < 9 ? QChar(u'1' + digit) : QChar(u'.');
        }
        list += QStringLiteral("  No.%1\n").arg(p + 1);
    }
    return list;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void runProgram(const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess process;
    process.start(QStringLiteral(SORABEL_PROGRAM), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("sorabel %s failed: %s", qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
    if (out)
        *out = process.readAllStandardOutput();
}

// The largest peak resident size of the children waited for so far, in KiB.
long childrenPeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

std::string mib(long kib)
{
    return bench::format("%.1f MiB", kib / 1024.0);
}

std::string ms(long long ns)
{
    return bench::format("%.1f ms", ns / 1e6);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString listPath = dir.filePath(QStringLiteral("list.txt"));
    const QString file = dir.filePath(QStringLiteral("problems.dat"));
    const QString straight = dir.filePath(QStringLiteral("straight.dat"));
    writeFile(listPath, puzzleList().toUtf8());
    bench::SilentMessages messages;
    auto fresh = [&] { QFile::remove(file); };

    // Memory first, the smaller process first: the children's peak only grows.
    runProgram({QStringLiteral("--version")});
    const long bare = childrenPeakKiB();
    fresh();
    runProgram({QStringLiteral("--import"), listPath, file});
    const long imported = childrenPeakKiB();

    const auto import = [&](int) { runProgram({QStringLiteral("--import"), listPath, file}); };
    const long long program = bench::medianNs(1, Runs, fresh, import);
    const QByteArray bytes = readFile(file);
    if (bytes.size() != qsizetype(Puzzles) * RecordSize)
        qFatal("the import stored %lld bytes", static_cast<long long>(bytes.size()));
    const long long core = bench::medianNs(1, Runs, fresh, [&](int) {
        const std::optional<PuzzleListReading> list =
            ReadPuzzleListFile(listPath, roomInCollection(file), messages);
        if (!list || !ImportPuzzleList(*list, file, messages))
            qFatal("import failed");
    });
    const QString fullList = dir.filePath(QStringLiteral("full.txt"));
    writeFile(fullList, puzzleList(FullFile).toUtf8());
    const QString fullFile = dir.filePath(QStringLiteral("full.dat"));
    const auto freshFull = [&] { QFile::remove(fullFile); };
    const auto importFull = [&](int) {
        runProgram({QStringLiteral("--import"), fullList, fullFile});
    };
    const long long full = bench::medianNs(1, Runs, freshFull, importFull);
    if (readFile(fullFile).size() != qsizetype(FullFile) * RecordSize)
        qFatal("the import of the full list stored a wrong size");
    QByteArray fullExported;
    const auto exportFullFile = [&](int) {
        runProgram({QStringLiteral("--export"), fullFile}, &fullExported);
    };
    const long long exportFull = bench::medianNs(1, Runs, exportFullFile);
    if (fullExported.count('\n') != FullFile)
        qFatal("the export of the full file wrote a wrong number of lines");
    const long long floor = bench::medianNs(
        1, Runs, [&] { QFile::remove(straight); }, [&](int) { writeFile(straight, bytes); });

    QByteArray exported;
    const auto exportAll = [&](int) { runProgram({QStringLiteral("--export"), file}, &exported); };
    const long long exportNs = bench::medianNs(1, Runs, exportAll);
    if (exported.count('\n') != Puzzles)
        qFatal("the export wrote %lld lines", static_cast<long long>(exported.count('\n')));
    volatile qsizetype sink = 0;
    const long long readFloor =
        bench::medianNs(1, Runs, [&](int) { sink = sink + readFile(file).size(); });

    // A sparse file of 1 GiB, records only at its start and its end, taken
    // out with --export; beside the program started to print its version.
    const QString sparse = dir.filePath(QStringLiteral("sparse.dat"));
    {
        constexpr qint64 GiB = qint64(1) << 30;
        const QByteArray record = bytes.left(RecordSize);
        QFile out(sparse);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(record) != RecordSize || !out.seek(GiB / RecordSize * RecordSize) ||
            out.write(record) != RecordSize)
            qFatal("cannot write %s", qPrintable(sparse));
    }
    const auto exportSparse = [&](int) {
        runProgram({QStringLiteral("--export"), sparse}, &exported);
    };
    const long long sparseNs = bench::medianNs(1, Runs, exportSparse);
    if (exported.count('\n') != 2)
        qFatal("the sparse export wrote %lld lines", static_cast<long long>(exported.count('\n')));
    const long long versionNs =
        bench::medianNs(1, Runs, [&](int) { runProgram({QStringLiteral("--version")}); });

    // One puzzle added to a file of 90,000 records: the whole file is written
    // anew beside the old one and put in its place.
    const QString large = dir.filePath(QStringLiteral("large.dat"));
    const QString one = dir.filePath(QStringLiteral("one.txt"));
    writeFile(one, puzzleList().section(QLatin1Char('\n'), 0, 0).toUtf8());
    QByteArray largeBytes;
    for (int i = 0; i < 9; ++i)
        largeBytes += bytes;
    const auto freshLarge = [&] { writeFile(large, largeBytes); };
    const auto importOne = [&](int) { runProgram({QStringLiteral("--import"), one, large}); };
    const long long largeNs = bench::medianNs(1, Runs, freshLarge, importOne);
    const long long largeFloor = bench::medianNs(
        1, Runs, [&] { QFile::remove(straight); },
        [&](int) {
            writeFile(straight, largeBytes);
            QFile synced(straight);
            synced.open(QIODevice::ReadWrite);
            ::fsync(synced.handle());
        });

    std::printf("puzzle lists: median of %d runs, %d puzzles, a new file each run\n", Runs,
                Puzzles);
    const std::string bytesFloor = "the same bytes written straight";
    bench::print({"--import of 10,000 puzzles (the program)", ms(program), bytesFloor, ms(floor),
                  double(program) / double(floor), "< 1 s", program < 1000000000LL});
    bench::print({"--import of 99,999 puzzles (the program)", ms(full), bytesFloor + " x 10",
                  ms(floor * 10), double(full) / double(floor * 10), "< 0.5 s",
                  full < 500000000LL});
    bench::print({"--export of 99,999 records (the program)", ms(exportFull),
                  "the file read straight x 10", ms(readFloor * 10),
                  double(exportFull) / double(readFloor * 10), "< 0.3 s",
                  exportFull < 300000000LL});
    bench::print({"peak memory of --import, 10,000 puzzles", mib(imported), "sorabel --version",
                  mib(bare), double(imported) / double(bare), "", true});
    bench::print({"core: ImportPuzzleList, 10,000 puzzles", ms(core), bytesFloor, ms(floor),
                  double(core) / double(floor), "", true});
    bench::print({"--export of 10,000 records (the program)", ms(exportNs),
                  "the file read straight", ms(readFloor), double(exportNs) / double(readFloor),
                  "< 1 s", exportNs < 1000000000LL});
    bench::print({"--export of a sparse 1 GiB file (the program)", ms(sparseNs),
                  "sorabel --version", ms(versionNs), double(sparseNs) / double(versionNs), "< 1 s",
                  sparseNs < 1000000000LL});
    bench::print({"--import of 1 puzzle into 90,000 records", ms(largeNs),
                  "22 MiB written and flushed", ms(largeFloor),
                  double(largeNs) / double(largeFloor), "", true});
    return 0;
}
