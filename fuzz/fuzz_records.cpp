// Fuzz target for reading collection records: whatever bytes a collection
// file holds, the codec, the record, the file operations and the load onto
// the board never crash and agree with each other.
//   scripts/fuzz.sh [seconds]   (builds with clang and runs every target)
#include "board/boardmodel.h"
#include "board/readings.h"
#include "collection/boardrecord.h"
#include "collection/cp932.h"
#include "collection/problemrecord.h"
#include "collection/recordfile.h"
#include "seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace sorabel;

namespace {

// A readable file of our own never fails, so any message is a fault.
class NoMessages : public MessageSink
{
public:
    void showMessage(const QString &) override { std::abort(); }
};

// In memory where the system has a memory file system: a disk file that is
// truncated and written again is flushed to the disk on every close.
const QString &scratchFile()
{
    static const QString path = [] {
        const QDir folder = QDir(QStringLiteral("/dev/shm")).exists()
                                ? QDir(QStringLiteral("/dev/shm"))
                                : QDir::temp();
        const QString name = folder.filePath(
            QStringLiteral("sorabel-fuzz-records-%1.dat").arg(QCoreApplication::applicationPid()));
        std::atexit([] { QFile::remove(scratchFile()); });
        return name;
    }();
    return path;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The codec: decoding never fails, and the text encodes back to bytes that
    // decode to it again, with '?' for each replacement character.
    const QString text = cp932::decode(bytes);
    check(text.size() <= bytes.size());
    QString expected = text;
    expected.replace(QChar(0xFFFD), QLatin1Char('?'));
    check(cp932::decode(cp932::encode(text)) == expected);
    for (const int width : {1, 2, 5, 50}) {
        const QByteArray field = fieldBytes(text, width);
        check(field.size() == width);
        check(!cp932::decode(field).contains(QChar(0xFFFD))); // no character cut in half
    }

    // The record in the first 255 bytes: stored again, it keeps its bytes.
    const QByteArray stored = recordBytes(parseRecord(bytes));
    check(stored.size() == RecordSize);
    check(recordBytes(parseRecord(stored)) == stored);

    // The same bytes as a collection file.
    {
        QFile file(scratchFile());
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes.data(), bytes.size()) == bytes.size());
    }
    NoMessages messages;
    const qsizetype whole = bytes.size() / RecordSize;
    const std::optional<int> count = CountRecords(scratchFile(), messages);
    check(count && *count == whole + 1);
    const int n = size > 0 ? 1 + data[0] % (*count + 1) : 1;
    const std::optional<RecordRead> read = ReadRecord(scratchFile(), n, messages);
    check(read.has_value());
    check(read->AtEnd == (n > whole));
    const qsizetype offset = qsizetype(n - 1) * RecordSize;
    const QByteArrayView piece = offset < bytes.size() ? bytes.sliced(offset) : QByteArrayView();
    check(read->record == parseRecord(piece));

    // Onto the board: a cell holds its field or nothing, and is locked
    // exactly when it holds a number above 0.
    BoardModel model;
    RecordToBoard(model, read->record, read->AtEnd);
    for (int i = 0; i < 81; ++i) {
        const Cell &cell = model.cell(i);
        check(cell.text.isEmpty() || cell.text == read->record.Cells[i]);
        check(!read->AtEnd || cell.text.isEmpty());
        const std::optional<double> value = NumberValue(cell.text);
        check(cell.readOnly == (!cell.text.isEmpty() && value && *value > 0));
    }
    check(model.diagonalMode() == (read->record.DiagonalFlag == QLatin1String("1")));
    return 0;
}
