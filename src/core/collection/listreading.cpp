#include "collection/listreading.h"

#include "collection/boardrecord.h"
#include "collection/cp932.h"
#include "collection/fileaccess.h"
#include "collection/problemrecord.h"
#include "seams.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <memory>

namespace sorabel {

namespace {

// Bad puzzles named one by one; the rest are counted.
constexpr int NamedBadPuzzles = 20;
// The bytes read at a time, and the first block that chooses the encoding.
constexpr qint64 BlockSize = 64 * 1024;

const QString ReadHead = QStringLiteral("リストファイルを読み込めません。");

enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp932 };

// Bytes in, text out, one block after another.
class ListDecoder
{
public:
    explicit ListDecoder(Encoding encoding) : m_encoding(encoding)
    {
        switch (encoding) {
        case Encoding::Utf8:
        case Encoding::Utf8Bom:
            m_decoder = QStringDecoder(QStringDecoder::Utf8);
            break;
        case Encoding::Utf16LE:
            m_decoder = QStringDecoder(QStringDecoder::Utf16LE);
            break;
        case Encoding::Utf16BE:
            m_decoder = QStringDecoder(QStringDecoder::Utf16BE);
            break;
        case Encoding::Cp932:
            break;
        }
    }

    // The text of the next block; false when the bytes are not text in the
    // encoding (or hold a zero byte, which no text has).
    bool decode(QByteArrayView bytes, QString &text)
    {
        if (m_encoding != Encoding::Cp932) {
            text = m_decoder.decode(bytes);
            return !m_decoder.hasError() && !text.contains(QChar(0));
        }
        if (bytes.contains('\0'))
            return false;
        // A lead byte at the end of the block waits for its trail byte.
        QByteArray whole = m_carry + bytes.toByteArray();
        m_carry.clear();
        qsizetype i = 0;
        while (i < whole.size())
            i += cp932::isLeadByte(uchar(whole.at(i))) ? 2 : 1;
        if (i > whole.size()) {
            m_carry = whole.right(1);
            whole.chop(1);
        }
        text = cp932::decode(whole);
        return !text.contains(QChar::ReplacementCharacter);
    }

    // The end: a character left unfinished is no text.
    bool finish() const { return m_carry.isEmpty(); }

private:
    Encoding m_encoding;
    QStringDecoder m_decoder;
    QByteArray m_carry;
};

Encoding encodingOf(QByteArrayView head, qsizetype &bomSize)
{
    bomSize = 0;
    if (head.startsWith("\xEF\xBB\xBF")) {
        bomSize = 3;
        return Encoding::Utf8Bom;
    }
    if (head.startsWith("\xFF\xFE")) {
        bomSize = 2;
        return Encoding::Utf16LE;
    }
    if (head.startsWith("\xFE\xFF")) {
        bomSize = 2;
        return Encoding::Utf16BE;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(head);
    Q_UNUSED(text);
    return utf8.hasError() ? Encoding::Cp932 : Encoding::Utf8;
}

QString encodingReason(int line)
{
    return QStringLiteral("%1行目に文字として読めないバイトがあります。リストは UTF-8（BOM "
                          "付きも）、BOM 付きの UTF-16、シフトJIS（コードページ 932）の"
                          "テキストにしてください。")
        .arg(line);
}

QString skippedNote(const PuzzleListReader &reader)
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
std::optional<PuzzleListReading> outcome(const PuzzleListReader &reader, MessageSink &messages)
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
bool outgrown(const PuzzleListReader &reader, const QString &name, int room, MessageSink &messages)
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
    PuzzleListReader reader;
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
    Encoding encoding = encodingOf(block, bomSize);
    block.remove(0, bomSize);
    // Code page 932 needs the system's converter.
    if (encoding == Encoding::Cp932) {
        if (const QString reason = cp932::unavailableReason(); !reason.isEmpty())
            return failed(reason);
    }
    for (;;) {
        ListDecoder decoder(encoding);
        PuzzleListReader reader(MaxListLine);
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
                if (encoding == Encoding::Utf8 && !device.isSequential() && device.seek(0)) {
                    if (const QString reason = cp932::unavailableReason(); !reason.isEmpty())
                        return failed(reason);
                    encoding = Encoding::Cp932;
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

} // namespace sorabel
