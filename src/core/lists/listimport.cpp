#include "lists/listimport.h"

#include "board/boardmodel.h"
#include "board/readings.h"
#include "collection/boardrecord.h"
#include "collection/cp932.h"
#include "collection/fileaccess.h"
#include "collection/problemrecord.h"
#include "collection/recordappend.h"
#include "lists/listdecoder.h"
#include "lists/puzzlejoiner.h"
#include "lists/puzzletext.h"
#include "seams.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace sorabel {

namespace {

// Lists longer than this get a line saying how far the import is.
constexpr int LongList = 5000;

// Bad puzzles named one by one; the rest are counted.
constexpr int NamedBadPuzzles = 20;
// Bounds that no real list reaches: a list that passes one is no list (an
// endless pipe, a file of something else) and the reading stops there.
constexpr qint64 MostListBytes = qint64(1) << 30;
constexpr qint64 MostLinesWithoutPuzzle = 10'000'000;

const QString ReadHead = QStringLiteral("リストファイルを読み込めません。");

QString tooLongText(qint64 line)
{
    return QStringLiteral("%1行目が%2文字を超えています。問題の行としては長すぎるので、"
                          "読むのをやめました。")
        .arg(line)
        .arg(MaxListLine);
}

// Why the bytes are no list text, on the line where the fault is.
QString decodingReason(ListDecoder::Fault fault, qint64 line)
{
    switch (fault) {
    case ListDecoder::Fault::NotUtf8:
        return QStringLiteral("%1行目は UTF-8 ではありません（それより前の行は UTF-8 です）。"
                              "文字コードの混じったリストは読めません。リスト全体を一つの"
                              "文字コードにしてください。")
            .arg(line);
    case ListDecoder::Fault::LineTooLong:
        return tooLongText(line);
    case ListDecoder::Fault::NoConverter:
        return cp932::unavailableReason();
    case ListDecoder::Fault::None:
    case ListDecoder::Fault::NotText:
        break;
    }
    return QStringLiteral("%1行目に文字として読めないバイトがあります。リストは UTF-8（BOM "
                          "付きも）、BOM 付きの UTF-16、シフトJIS（コードページ 932）の"
                          "テキストにしてください。")
        .arg(line);
}

QString skippedNote(const PuzzleJoiner &reader)
{
    QStringList named;
    for (const SkippedLine &line : reader.namedSkipped())
        named << QStringLiteral("%1行目「%2」").arg(line.line).arg(line.text);
    QString note = QStringLiteral("問題でない%1行を読み飛ばしました（%2")
                       .arg(reader.skippedCount())
                       .arg(named.join(QStringLiteral("、")));
    if (reader.skippedCount() > named.size())
        note += QStringLiteral("ほか");
    note += QStringLiteral("）。");
    if (reader.unnamedWithDigits() > 0)
        note +=
            QStringLiteral("数字のある行がほかに%1行あります。").arg(reader.unnamedWithDigits());
    return note;
}

// The descriptions that the record's 50 bytes of code page 932 do not hold
// whole, in the outcome's words.
QStringList shortenedNotes(const QList<ListedPuzzle> &puzzles)
{
    int cut = 0;
    int lacking = 0;
    for (const ListedPuzzle &puzzle : puzzles) {
        if (puzzle.description.isEmpty())
            continue;
        const QByteArray bytes = cp932::encode(puzzle.description);
        if (cp932::decode(bytes) != puzzle.description)
            ++lacking;
        if (bytes.size() > DescriptionSpan.width)
            ++cut;
    }
    QStringList notes;
    if (cut > 0)
        notes << QStringLiteral("%1問の説明を%2バイトに短くしました。")
                     .arg(cut)
                     .arg(DescriptionSpan.width);
    if (lacking > 0)
        notes << QStringLiteral("%1問の説明にシフトJIS（コードページ 932）にない文字があり、"
                                "「?」にしました。")
                     .arg(lacking);
    return notes;
}

// The reader's outcome: the list, or the message naming its bad puzzles.
std::optional<PuzzleListReading> outcome(const PuzzleJoiner &reader, MessageSink &messages)
{
    QStringList bad;
    int badCount = 0;
    for (const ListedPuzzle &puzzle : reader.puzzles()) {
        if (puzzle.digits)
            continue;
        if (++badCount <= NamedBadPuzzles)
            bad << QStringLiteral("%1行目の問題：%2")
                       .arg(puzzle.faultLine ? puzzle.faultLine : puzzle.firstLine)
                       .arg(puzzle.problem);
    }
    if (badCount > 0) {
        if (badCount > NamedBadPuzzles)
            bad << QStringLiteral("ほかにも読めない問題が%1問あります。")
                       .arg(badCount - NamedBadPuzzles);
        bad << QStringLiteral(
                   "読めない問題が%1問あるため、問題集ファイルには何も書き込んでいません。")
                   .arg(badCount);
        messages.showMessage(bad.join(QLatin1Char('\n')));
        return std::nullopt;
    }
    PuzzleListReading reading;
    reading.puzzles = reader.puzzles();
    reading.filledLines = reader.filledLines();
    if (reader.skippedCount() > 0)
        reading.notes << skippedNote(reader);
    if (reader.droppedSolutions() > 0)
        reading.notes << QStringLiteral("解答%1個は問題として追加していません。")
                             .arg(reader.droppedSolutions());
    reading.notes << shortenedNotes(reading.puzzles);
    return reading;
}

// A list with more puzzles than the collection file takes.
QString noRoomText(int room)
{
    if (room == 0)
        return QStringLiteral("問題集ファイルには問題番号 %1 まで入っていて、もう追加できません。")
            .arg(MaxProblemNumber);
    return QStringLiteral("問題集ファイルにはあと%1問しか追加できませんが、").arg(room);
}

// Stops the reading with a message when the list outgrew what can be taken.
bool outgrown(const PuzzleJoiner &reader, qint64 bytes, const QString &name, int room,
              MessageSink &messages)
{
    QString reason;
    if (reader.lineTooLong()) {
        reason = tooLongText(reader.lineCount());
    } else if (bytes > MostListBytes) {
        reason = QStringLiteral("リストが %1 GiB を超えています（%2行目まで）。問題のリストと"
                                "しては大きすぎるので、読むのをやめました。")
                     .arg(MostListBytes >> 30)
                     .arg(reader.lineCount());
    } else if (reader.linesWithoutPuzzle() > MostLinesWithoutPuzzle) {
        reason = QStringLiteral("%1行続けて問題のない行があります（%2行目まで）。問題のリストでは"
                                "ないようなので、読むのをやめました。")
                     .arg(MostLinesWithoutPuzzle)
                     .arg(reader.lineCount());
    } else if (reader.puzzles().size() > room) {
        reason = noRoomText(room) +
                 QStringLiteral("リストには%1行目までに%2問あります。読むのをやめました。")
                     .arg(reader.lineCount())
                     .arg(reader.puzzles().size());
    } else {
        return false;
    }
    messages.showMessage(fileFailureMessage(ReadHead, name, reason) +
                         QStringLiteral("\n問題集ファイルには何も書き込んでいません。"));
    return true;
}

// Reads the next block of `device` (empty at its end); false when it could
// not be read.
bool readBlock(QIODevice &device, QByteArray &block, qint64 blockSize)
{
    block.resize(blockSize);
    qint64 got = 0;
    // A pipe gives what it has; a block is filled or the input ends.
    while (got < blockSize) {
        const qint64 n = device.read(block.data() + got, blockSize - got);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    block.resize(got);
    return true;
}

} // namespace

int roomInCollection(const QString &path)
{
    const QFileInfo info(path);
    const qint64 records = info.isFile() ? info.size() / RecordSize : 0;
    return int(qMax<qint64>(0, MaxProblemNumber - records));
}

std::optional<PuzzleListReading> ReadPuzzleListDevice(QIODevice &device, const QString &name,
                                                      int room, MessageSink &messages,
                                                      qint64 blockSize)
{
    auto failed = [&](const QString &reason) {
        messages.showMessage(fileFailureMessage(ReadHead, name, reason));
        return std::nullopt;
    };
    // A line of more bytes than this holds more characters than any line
    // that is read (a character takes at most four bytes).
    ListDecoder decoder(4 * qsizetype(MaxListLine) + 4);
    PuzzleJoiner joiner(MaxListLine);
    QByteArray block;
    QString text;
    qint64 bytes = 0;
    for (;;) {
        if (!readBlock(device, block, qMax<qint64>(1, blockSize)))
            return failed(QStringLiteral("ファイルを読み取れませんでした。"));
        const bool end = block.isEmpty();
        bytes += block.size();
        text.resize(0); // keeps its room for the next block
        const bool decoded = end ? decoder.finish(text) : decoder.decode(block, text);
        joiner.addText(text);
        if (!decoded && !joiner.lineTooLong())
            return failed(decodingReason(decoder.fault(), joiner.currentLine()));
        if (end)
            joiner.finish();
        if (outgrown(joiner, bytes, name, room, messages))
            return std::nullopt;
        if (end)
            return outcome(joiner, messages);
    }
}

std::optional<PuzzleListReading> ReadPuzzleListFile(const QString &path, int room,
                                                    MessageSink &messages)
{
    QFile file;
    QString reason;
    const QString name = path == QStringLiteral("-") ? QStringLiteral("（標準入力）") : path;
    if (!openListFile(file, path, reason)) {
        messages.showMessage(fileFailureMessage(ReadHead, name, reason));
        return std::nullopt;
    }
    return ReadPuzzleListDevice(file, name, room, messages);
}

bool ImportList(QIODevice &list, const QString &name, const QString &path, MessageSink &messages,
                qint64 blockSize)
{
    const std::optional<PuzzleListReading> reading =
        ReadPuzzleListDevice(list, name, roomInCollection(path), messages, blockSize);
    return reading && ImportPuzzleList(*reading, path, messages);
}

bool ImportListFile(const QString &list, const QString &path, MessageSink &messages)
{
    if (!CheckImportFiles(list, path, messages))
        return false;
    // LIST is read whole and checked before FILE is touched.
    const std::optional<PuzzleListReading> reading =
        ReadPuzzleListFile(list, roomInCollection(path), messages);
    return reading && ImportPuzzleList(*reading, path, messages);
}

bool ImportPuzzleList(const PuzzleListReading &list, const QString &path, MessageSink &messages)
{
    const QList<ListedPuzzle> &puzzles = list.puzzles;
    if (puzzles.isEmpty()) {
        // A list that held lines but no puzzle is not what the user meant
        // to import: a failure, so that a script notices.
        QStringList said{QStringLiteral("リストに問題がありません。何も追加していません。")};
        messages.showMessage((said + list.notes).join(QLatin1Char('\n')));
        return list.filledLines == 0;
    }
    const int count = int(puzzles.size());
    // Only a list that will be written is said to be: a list longer than
    // the file takes is refused first.
    if (count > LongList && count <= roomInCollection(path))
        messages.showMessage(
            QStringLiteral("%1問を読み取りました。問題集ファイルに書き込んでいます…").arg(count));

    // The board that "書き込み" would store: the givens, no diagonal mode.
    BoardModel board;
    // Each record goes to its bytes at once: a long list is held as the
    // bytes to write, not as records of 81 texts each. The numbers are
    // given when the records are added, under the file's lock.
    QByteArray records;
    records.reserve(qsizetype(count) * RecordSize);
    for (const ListedPuzzle &puzzle : puzzles) {
        applyPuzzle(board, *puzzle.digits);
        board.setText(Field::TB_NUN, puzzle.difficulty);
        board.setDiagonalMode(puzzle.diagonal);
        board.setText(Field::txtMondaiMemo, puzzle.description);
        appendRecordBytes(records, *RecordFromBoard(board, QStringLiteral("1")));
    }
    const std::optional<int> first = AppendRecords(path, records, messages);
    if (!first)
        return false;
    const qint64 last = qint64(*first) + count - 1;
    const QString added = count == 1
                              ? QStringLiteral("1問を追加しました（問題番号 %1）。").arg(*first)
                              : QStringLiteral("%1問を追加しました（問題番号 %2～%3）。")
                                    .arg(count)
                                    .arg(*first)
                                    .arg(last);
    messages.showMessage((QStringList{added} + list.notes).join(QLatin1Char('\n')));
    return true;
}

} // namespace sorabel
