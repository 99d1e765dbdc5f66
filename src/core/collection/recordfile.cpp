#include "collection/recordfile.h"

#include "collection/cp932.h"
#include "collection/fileaccess.h"
#include "collection/journal.h"
#include "seams.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <limits>

namespace sorabel {

namespace {

const QString CannotRead = QStringLiteral("問題集ファイルを読み込めません。");
const QString Stored = QStringLiteral("問題集ファイルに書き込みました。");

// Records read at once by ForEachRecord: about a mebibyte.
constexpr qint64 BlockRecords = 4096;

// The reason of a failed write, resize or flush; `code` is errno right after
// the call that failed.
QString writeFailureReason(const QFile &file, qint64 written, qint64 size, int code)
{
    QString reason;
    if (written > 0 && written < size)
        reason = QStringLiteral("%1 バイトのうち %2 バイトしか書き込めませんでした。")
                     .arg(size)
                     .arg(written);
    if (code == EFBIG)
        return reason + QStringLiteral("ファイルの大きさが上限を超えます。");
    if (code == ENOSPC || file.error() == QFileDevice::ResourceError)
        return reason + QStringLiteral("ディスクの空きが足りません。");
    if (!reason.isEmpty())
        return reason;
    if (file.error() == QFileDevice::ResizeError)
        return QStringLiteral("ファイルを延ばせませんでした。");
    return QStringLiteral("ファイルに書き込めませんでした。");
}

bool openOrTell(QFile &file, const QString &path, FileNeed need, const QString &head,
                MessageSink &messages)
{
    QString reason;
    if (openJournaled(file, path, need, reason, messages))
        return true;
    messages.showMessage(fileFailureMessage(head, path, reason));
    return false;
}

// The fields are code page 932 text: without the converter nothing is read
// or written, and the message says why.
bool convertibleOrTell(const QString &path, const QString &head, MessageSink &messages)
{
    const QString reason = cp932::unavailableReason();
    if (reason.isEmpty())
        return true;
    messages.showMessage(fileFailureMessage(head, path, reason));
    return false;
}

bool isZero(QByteArrayView bytes)
{
    static const char zeros[RecordSize] = {};
    return bytes.size() == RecordSize && std::memcmp(bytes.data(), zeros, RecordSize) == 0;
}

} // namespace

QString cannotOpenHead()
{
    return QStringLiteral("問題集ファイルを開けません。");
}

QString cannotWriteHead()
{
    return QStringLiteral("問題集ファイルに書き込めません。");
}

std::optional<int> CountRecords(const QString &path, MessageSink &messages)
{
    QFile file;
    if (!openOrTell(file, path, FileNeed::Read, cannotOpenHead(), messages))
        return std::nullopt;
    // The reads of record 1, 2, ... stop at the first that cannot be filled:
    // the whole records plus the failing read.
    const qint64 count = file.size() / RecordSize + 1;
    return int(qMin<qint64>(count, std::numeric_limits<int>::max()));
}

std::optional<RecordRead> ReadRecord(const QString &path, int n, MessageSink &messages)
{
    QFile file;
    if (!convertibleOrTell(path, CannotRead, messages) ||
        !openOrTell(file, path, FileNeed::Read, cannotOpenHead(), messages))
        return std::nullopt;
    RecordRead result;
    if (n < 1)
        return result;
    const qint64 offset = qint64(n - 1) * RecordSize;
    QByteArray bytes;
    if (offset < file.size()) {
        if (file.seek(offset))
            bytes = file.read(RecordSize);
        if (file.error() != QFileDevice::NoError) {
            messages.showMessage(fileFailureMessage(
                CannotRead, path, QStringLiteral("ファイルを読み取れませんでした。")));
            return std::nullopt;
        }
    }
    result.record = parseRecord(bytes);
    result.AtEnd = bytes.size() < RecordSize;
    return result;
}

bool writeInPlace(QFile &file, const QString &path, qint64 offset, const QByteArray &bytes,
                  MessageSink &messages, Guard guard, const QString &note)
{
    const qint64 oldSize = file.size();

    // The bytes this write replaces, kept to put back if it fails halfway.
    QByteArray old;
    if (offset < oldSize) {
        if (file.seek(offset))
            old = file.read(bytes.size());
        if (file.error() != QFileDevice::NoError ||
            old.size() != qMin<qint64>(bytes.size(), oldSize - offset)) {
            messages.showMessage(fileFailureMessage(
                cannotWriteHead(), path,
                QStringLiteral("ファイルを読み取れませんでした。ファイルは元のままです。")));
            return false;
        }
    }

    // The old length and bytes on the disk before the first byte changes, so
    // that a write cut off by a kill or a power cut is put back at the next
    // open. Where no journal can be made (a folder that lets no file be
    // made) the write goes on with the undo below alone.
    // A folder that lets no file be made keeps the journal out: the write
    // goes on without it there, and an import says so.
    QString unguarded;
    bool refused = false;
    const bool journaled = journal::begin(path, offset, old, oldSize, unguarded, refused);
    if (!journaled && guard == Guard::Required && !refused) {
        messages.showMessage(fileFailureMessage(
            cannotWriteHead(), path, unguarded + QStringLiteral("ファイルは元のままです。")));
        return false;
    }
    if (!note.isEmpty())
        messages.showMessage(journaled || guard == Guard::Optional
                                 ? note
                                 : note + QStringLiteral("（") + unguarded +
                                       QStringLiteral("途中で止まると元に戻せません。）"));

    // Records between the old end and this one become zero bytes. The bytes
    // count as stored once they have reached the storage device: that is the
    // one point of success, and nothing after it turns it into a failure.
    // A write past the end leaves the bytes in between zero.
    const bool extended = offset > oldSize;
    bool ok = true;
    qint64 written = -1;
    int code = 0;
    QString why;
    if (file.seek(offset)) {
        written = file.write(bytes);
        code = errno;
        ok = written == bytes.size();
        if (ok && !syncToStorage(file)) {
            code = errno;
            ok = false;
            why = QStringLiteral("ファイルをディスクに書き出せませんでした。");
        }
    } else {
        ok = false;
    }
    if (ok) {
        if (journaled && !journal::end(path))
            messages.showMessage(fileFailureMessage(
                Stored, path,
                QStringLiteral("書き込みを元に戻すための控え（%1）を消せませんでした。次に開くと"
                               "きに、書き込む前の内容に戻るおそれがあります。")
                    .arg(shownPath(journal::pathFor(path)))));
        file.close();
        if (file.error() != QFileDevice::NoError)
            messages.showMessage(fileFailureMessage(
                Stored, path,
                QStringLiteral("ディスクに届いた後、ファイルを閉じるときにエラーがありました。"
                               "書き込んだ内容はファイルにあります。")));
        return true;
    }

    // Undo: the old bytes back in place and the old length, so no record changes.
    if (why.isEmpty())
        why = writeFailureReason(file, written, bytes.size(), code);
    bool putBack = true;
    if (written > 0 && !old.isEmpty())
        putBack = file.seek(offset) && file.write(old) == old.size();
    bool cut = true;
    if (extended || offset + qMax<qint64>(written, 0) > oldSize)
        cut = file.resize(oldSize);
    if (putBack && !cut && old.isEmpty() && written == bytes.size()) {
        // Only added bytes, all of them written, and they cannot be taken
        // away again: the file holds them, so they are stored, only not
        // known to be on the disk; the journal must not take them away.
        if (journaled)
            journal::end(path);
        messages.showMessage(
            fileFailureMessage(Stored, path,
                               why + QStringLiteral("書き込んだ内容はファイルにありますが、"
                                                    "ディスクに届いたかは確かめられません。")));
        return true;
    }
    if (!putBack || !cut)
        why += journaled ? QStringLiteral("ファイルの一部が書き換わっています。次に開くときに、"
                                          "書き込む前の内容に戻します。")
                         : QStringLiteral("ファイルの一部が書き換わったおそれがあります。");
    else if (!syncToStorage(file))
        why += QStringLiteral("ファイルは元に戻しましたが、ディスクに届いたかは確かめられません。");
    else if (journaled && !journal::end(path))
        why += QStringLiteral("ファイルは元のままです（書き込みを元に戻すための控えが残って"
                              "います）。");
    else
        why += QStringLiteral("ファイルは元のままです。");
    messages.showMessage(fileFailureMessage(cannotWriteHead(), path, why));
    return false;
}

NewRecord WriteNewRecord(const QString &path, int n, const ProblemRecord &record, int &next,
                         MessageSink &messages)
{
    if (n < 1)
        return NewRecord::Failed;
    QFile file;
    if (!convertibleOrTell(path, cannotWriteHead(), messages) ||
        !openOrTell(file, path, FileNeed::Write, cannotWriteHead(), messages))
        return NewRecord::Failed;
    const qint64 offset = qint64(n - 1) * RecordSize;
    const qint64 size = file.size();
    if (offset + RecordSize <= size) {
        next = int(qMin<qint64>(size / RecordSize + 1, std::numeric_limits<int>::max()));
        return NewRecord::Taken;
    }
    return writeInPlace(file, path, offset, recordBytes(record), messages) ? NewRecord::Stored
                                                                           : NewRecord::Failed;
}

bool WriteRecord(const QString &path, int n, const ProblemRecord &record, MessageSink &messages)
{
    if (n < 1)
        return false;
    QFile file;
    return convertibleOrTell(path, cannotWriteHead(), messages) &&
           openOrTell(file, path, FileNeed::Write, cannotWriteHead(), messages) &&
           writeInPlace(file, path, qint64(n - 1) * RecordSize, recordBytes(record), messages);
}

bool readBlocks(QFile &file, qint64 end, const std::function<bool(qint64, QByteArrayView)> &each)
{
    QByteArray block;
    for (qint64 at = 0; at < end;) {
        // From the record where the next data begins.
        at = qMax(at, nextData(file, at) / RecordSize * RecordSize);
        if (at >= end)
            break;
        const qint64 length = qMin(end - at, BlockRecords * RecordSize);
        if (file.seek(at))
            block = file.read(length);
        if (file.error() != QFileDevice::NoError || block.size() != length)
            return false;
        if (!each(at, block))
            break;
        at += length;
    }
    return true;
}

bool ForEachRecord(const QString &path, const std::function<void(qint64, QByteArrayView)> &each,
                   MessageSink &messages)
{
    QFile file;
    if (!convertibleOrTell(path, CannotRead, messages) ||
        !openOrTell(file, path, FileNeed::Read, cannotOpenHead(), messages))
        return false;
    const bool read = readBlocks(
        file, file.size() / RecordSize * RecordSize, [&](qint64 at, QByteArrayView block) {
            for (qsizetype i = 0; i + RecordSize <= block.size(); i += RecordSize) {
                const QByteArrayView bytes = block.sliced(i, RecordSize);
                if (!isZero(bytes))
                    each((at + i) / RecordSize + 1, bytes);
            }
            return true;
        });
    if (!read)
        messages.showMessage(fileFailureMessage(
            CannotRead, path, QStringLiteral("ファイルを読み取れませんでした。")));
    return read;
}

} // namespace sorabel
