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
// The bytes read at a time, and the first block that chooses the encoding.
constexpr qint64 BlockSize = 64 * 1024;

const QString ReadHead = QStringLiteral("リストファイルを読み込めません。");

QString encodingReason(int line)
{
    return QStringLiteral("%1行目に文字として読めないバイトがあります。リストは UTF-8（BOM "
                          "付きも）、BOM 付きの UTF-16、シフトJIS（コードページ 932）の"
                          "テキストにしてください。")
        .arg(line);
}

QString skippedNote(const PuzzleJoiner &reader)
{
    QStringList named;
    for (const SkippedLine &line : reader.firstSkipped())
        named << QStringLiteral("%1行目「%2」").arg(line.line).arg(line.text);
    QString note = QStringLiteral("問題でない%1行を読み飛ばしました（%2")
                       .arg(reader.skippedCount())
                       .arg(named.join(QStringLiteral("、")));
    if (reader.skippedCount() > named.size())
        note += QStringLiteral("ほか");
    return note + QStringLiteral("）。");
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
    if (reader.skippedCount() > 0)
        reading.notes << skippedNote(reader);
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
bool outgrown(const PuzzleJoiner &reader, const QString &name, int room, MessageSink &messages)
{
    QString reason;
    if (reader.lineTooLong()) {
        reason = QStringLiteral("%1行目が%2文字を超えています。問題の行としては長すぎるので、"
                                "読むのをやめました。")
                     .arg(reader.lineCount())
                     .arg(MaxListLine);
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
bool readBlock(QIODevice &device, QByteArray &block)
{
    block.resize(BlockSize);
    qint64 got = 0;
    // A pipe gives what it has; a block is filled or the input ends.
    while (got < BlockSize) {
        const qint64 n = device.read(block.data() + got, BlockSize - got);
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

std::optional<PuzzleListReading> ReadPuzzleListText(const QString &text, int room,
                                                    MessageSink &messages)
{
    PuzzleJoiner reader;
    reader.addText(text);
    reader.finish();
    if (reader.puzzles().size() > room) {
        messages.showMessage(
            noRoomText(room) +
            QStringLiteral("リストには%1問あります。問題集ファイルには何も書き込んでいません。")
                .arg(reader.puzzles().size()));
        return std::nullopt;
    }
    return outcome(reader, messages);
}

std::optional<PuzzleListReading> ReadPuzzleListDevice(QIODevice &device, const QString &name,
                                                      int room, MessageSink &messages)
{
    auto failed = [&](const QString &reason) {
        messages.showMessage(fileFailureMessage(ReadHead, name, reason));
        return std::nullopt;
    };
    const QString unreadable = QStringLiteral("ファイルを読み取れませんでした。");
    QByteArray block;
    if (!readBlock(device, block))
        return failed(unreadable);
    qsizetype bomSize = 0;
    ListEncoding encoding = encodingOf(block, bomSize);
    block.remove(0, bomSize);
    // Code page 932 needs the system's converter.
    if (encoding == ListEncoding::Cp932) {
        if (const QString reason = cp932::unavailableReason(); !reason.isEmpty())
            return failed(reason);
    }
    for (;;) {
        ListDecoder decoder(encoding);
        PuzzleJoiner reader(MaxListLine);
        bool again = false;
        for (bool first = true;; first = false) {
            if (!first) {
                if (!readBlock(device, block))
                    return failed(unreadable);
                if (block.isEmpty())
                    break;
            }
            QString text;
            if (!decoder.decode(block, text)) {
                // Not UTF-8 after all, further on: code page 932 from the start.
                if (encoding == ListEncoding::Utf8 && !device.isSequential() && device.seek(0)) {
                    if (const QString reason = cp932::unavailableReason(); !reason.isEmpty())
                        return failed(reason);
                    encoding = ListEncoding::Cp932;
                    again = true;
                    if (!readBlock(device, block))
                        return failed(unreadable);
                    break;
                }
                reader.addText(text);
                return failed(encodingReason(qMax(1, reader.lineCount())));
            }
            reader.addText(text);
            if (outgrown(reader, name, room, messages))
                return std::nullopt;
            if (block.isEmpty())
                break;
        }
        if (again)
            continue;
        if (!decoder.finish())
            return failed(encodingReason(qMax(1, reader.lineCount())));
        reader.finish();
        if (outgrown(reader, name, room, messages))
            return std::nullopt;
        return outcome(reader, messages);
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
    // A pipe is sequential: it is never sought back to its start.
    return ReadPuzzleListDevice(file, name, room, messages);
}

bool ImportPuzzleList(const QString &listText, const QString &path, MessageSink &messages)
{
    const std::optional<PuzzleListReading> list =
        ReadPuzzleListText(listText, roomInCollection(path), messages);
    return list && ImportPuzzleList(*list, path, messages);
}

bool ImportPuzzleList(const PuzzleListReading &list, const QString &path, MessageSink &messages)
{
    const QList<ListedPuzzle> &puzzles = list.puzzles;
    if (puzzles.isEmpty()) {
        QStringList said{QStringLiteral("リストに問題がありません。何も追加していません。")};
        messages.showMessage((said + list.notes).join(QLatin1Char('\n')));
        return true;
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
        board.setText(Field::txtMondaiMemo, puzzle.description);
        records += recordBytes(*RecordFromBoard(board, QStringLiteral("1")));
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
