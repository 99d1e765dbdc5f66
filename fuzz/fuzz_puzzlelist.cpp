// Fuzz target for puzzle lists as --import meets them: whatever bytes a list
// file holds, the encoding is chosen and the list read without a crash, in
// bounded memory; a list read in pieces, or in blocks of any size, gives
// what it gives whole; a list
// that reads is stored by ImportPuzzleList and exported again as the same
// puzzles, one record each.
//   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_puzzlelist
//   build/fuzz/fuzz/fuzz_puzzlelist
#include "collection/problemrecord.h"
#include "lists/listexport.h"
#include "lists/listimport.h"
#include "lists/puzzlejoiner.h"
#include "lists/puzzletext.h"
#include "seams.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

using namespace sorabel;

namespace {

class Quiet : public MessageSink
{
public:
    void showMessage(const QString &text) override { last = text; }
    QString last;
};

QStringList shape(const QList<ListedPuzzle> &puzzles)
{
    QStringList lines;
    for (const ListedPuzzle &p : puzzles) {
        QString line = QString::number(p.firstLine) + ' ' + QString::number(p.faultLine) + ' ' +
                       p.description + '\t' + p.difficulty + '\t' + p.problem;
        if (p.digits)
            for (quint8 d : *p.digits)
                line += QChar(u'0' + d);
        lines << line;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Quiet messages;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // A small room, so that the stop at a full file is met too.
    const int room = size > 0 ? 1 + data[0] % 8 : 1;
    const std::optional<PuzzleListReading> list =
        ReadPuzzleListDevice(buffer, QStringLiteral("list"), room, messages);
    if (!list) {
        if (messages.last.isEmpty())
            std::abort(); // a refusal always says why
    } else {
        if (list->puzzles.size() > room)
            std::abort();
        for (const ListedPuzzle &puzzle : list->puzzles) {
            if (!puzzle.digits || !puzzle.problem.isEmpty() || puzzle.firstLine < 1)
                std::abort();
        }
        const QString file = dir.filePath(QStringLiteral("problems.dat"));
        QFile::remove(file);
        // Only a list whose lines held no puzzle at all is a failure.
        if (!ImportPuzzleList(*list, file, messages) &&
            !(list->puzzles.isEmpty() && list->filledLines > 0))
            std::abort();
        if (QFile(file).size() != qint64(list->puzzles.size()) * RecordSize)
            std::abort();
        const std::optional<QByteArray> exported = ExportCollection(file, messages);
        if (!list->puzzles.isEmpty()) {
            if (!exported)
                std::abort();
            const QList<QByteArray> lines = exported->split('\n');
            for (qsizetype i = 0; i < list->puzzles.size(); ++i) {
                const PuzzleReading again = readPuzzleText(QString::fromUtf8(lines.at(i)));
                if (!again.digits || *again.digits != *list->puzzles[i].digits)
                    std::abort();
            }
        }
    }

    // Read in blocks of another size, the bytes give the same puzzles.
    QBuffer small;
    small.setData(bytes);
    small.open(QIODevice::ReadOnly);
    const qint64 blockSize = size > 2 ? 1 + data[2] : 1;
    const std::optional<PuzzleListReading> again =
        ReadPuzzleListDevice(small, QStringLiteral("list"), room, messages, blockSize);
    if (bool(again) != bool(list) || (list && shape(again->puzzles) != shape(list->puzzles)))
        std::abort();

    // The reader in two pieces, split anywhere, reads as it does whole.
    const QString text = QString::fromUtf8(bytes);
    const qsizetype cut = size > 1 ? qsizetype(data[1]) * text.size() / 256 : 0;
    PuzzleJoiner pieces;
    pieces.addText(QStringView(text).left(cut));
    pieces.addText(QStringView(text).mid(cut));
    pieces.finish();
    const PuzzleList whole = readPuzzleList(text);
    if (shape(pieces.puzzles()) != shape(whole.puzzles) ||
        pieces.skippedCount() != whole.skippedCount)
        std::abort();
    return 0;
}
