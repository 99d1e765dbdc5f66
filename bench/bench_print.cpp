// Printing the page to a PDF file through the program's painting path (the
// 29 lines made from a loaded board, painted one per line height and the
// document ended), beside a floor that writes the same 29 lines to a PDF with
// a bare QPdfWriter and QPainter. Prints figures only; nothing is asserted.
#include "bench/figures.h"
#include "board/boardmodel.h"
#include "collection/collectionwindow.h"
#include "print/printout.h"
#include "ui/platform/systemprinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

using namespace sorabel;

namespace {

constexpr int Warmup = 5;
constexpr int Runs = 41;

double medianMs(const std::function<void()> &step)
{
    return bench::medianNs(Warmup, Runs, [&](int) { step(); }) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString programFile = dir.filePath(QStringLiteral("program.pdf"));
    const QString floorFile = dir.filePath(QStringLiteral("floor.pdf"));

    // A loaded board: givens "d " and open cells.
    BoardModel model;
    for (int i = 0; i < 81; ++i)
        model.setCellText(i, i % 3 ? QString() : QString::number(i % 9 + 1) + QLatin1Char(' '));
    LoadCollectionWindow(model);

    const double program = medianMs([&] {
        const QStringList lines =
            PrintoutLines(model, model.collectionWindow().Text2, model.collectionWindow().Text1);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(programFile);
        PaintLines(printer, lines);
    });
    const QStringList lines =
        PrintoutLines(model, model.collectionWindow().Text2, model.collectionWindow().Text1);
    const double floor = medianMs([&] {
        QPdfWriter writer(floorFile);
        writer.setResolution(QPrinter(QPrinter::HighResolution).resolution());
        QPainter painter(&writer);
        painter.setFont(PrintFont());
        const QFontMetrics metrics = painter.fontMetrics();
        int baseline = metrics.ascent();
        for (const QString &line : lines) {
            painter.drawText(0, baseline, line);
            baseline += metrics.lineSpacing();
        }
    });

    bench::print({"print the page to a PDF (29 lines)", bench::format("%.2f ms", program),
                  "same lines, bare QPdfWriter", bench::format("%.2f ms", floor), program / floor,
                  "", true});
    return 0;
}
