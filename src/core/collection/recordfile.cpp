#include "collection/recordfile.h"

#include "collection/fileaccess.h"
#include "seams.h"

#include <QFile>
#include <cerrno>
#include <limits>

namespace sorabel {

namespace {

const QString CannotOpen = QStringLiteral("問題集ファイルを開けません。");
const QString CannotRead = QStringLiteral("問題集ファイルを読み込めません。");
const QString CannotWrite = QStringLiteral("問題集ファイルに書き込めません。");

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

} // namespace

std::optional<int> CountRecords(const QString &path, MessageSink &messages)
{
    QFile file;
    QString reason;
    if (!openCollectionFile(file, path, FileNeed::Read, reason)) {
        messages.showMessage(fileFailureMessage(CannotOpen, path, reason));
        return std::nullopt;
    }
    // The reads of record 1, 2, ... stop at the first that cannot be filled:
    // the whole records plus the failing read.
    const qint64 count = file.size() / RecordSize + 1;
    return int(qMin<qint64>(count, std::numeric_limits<int>::max()));
}

std::optional<RecordRead> ReadRecord(const QString &path, int n, MessageSink &messages)
{
    QFile file;
    QString reason;
    if (!openCollectionFile(file, path, FileNeed::Read, reason)) {
        messages.showMessage(fileFailureMessage(CannotOpen, path, reason));
        return std::nullopt;
    }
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

// Stores `bytes` (whole records) from record n on; WriteRecord and
// WriteRecords share it, so one record and many are stored by the same rule.
static bool writeRecordBytes(const QString &path, int n, const QByteArray &bytes,
                             MessageSink &messages)
{
    if (n < 1)
        return false;
    QFile file;
    QString reason;
    if (!openCollectionFile(file, path, FileNeed::Write, reason)) {
        messages.showMessage(fileFailureMessage(CannotWrite, path, reason));
        return false;
    }
    const qint64 offset = qint64(n - 1) * RecordSize;
    const qint64 oldSize = file.size();

    // The bytes this write replaces, kept to put back if it fails halfway.
    QByteArray old;
    if (offset < oldSize) {
        if (file.seek(offset))
            old = file.read(bytes.size());
        if (file.error() != QFileDevice::NoError ||
            old.size() != qMin<qint64>(bytes.size(), oldSize - offset)) {
            messages.showMessage(fileFailureMessage(
                CannotWrite, path,
                QStringLiteral("ファイルを読み取れませんでした。ファイルは元のままです。")));
            return false;
        }
    }

    // Records between the old end and this one become zero bytes. The record
    // counts as stored only once it has reached the storage device.
    const bool extended = offset > oldSize;
    bool ok = !extended || file.resize(offset);
    qint64 written = -1;
    int code = ok ? 0 : errno;
    QString why;
    if (ok && file.seek(offset)) {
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
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
        messages.showMessage(fileFailureMessage(
            CannotWrite, path,
            QStringLiteral(
                "ファイルを閉じられませんでした。書き込みが届いていないおそれがあります。")));
        return false;
    }

    // Undo: the old bytes back in place and the old length, so no record changes.
    if (why.isEmpty())
        why = writeFailureReason(file, written, bytes.size(), code);
    bool restored = true;
    if (written > 0 && !old.isEmpty())
        restored = file.seek(offset) && file.write(old) == old.size();
    if (extended || offset + qMax<qint64>(written, 0) > oldSize)
        restored = file.resize(oldSize) && restored;
    if (!restored)
        why += QStringLiteral("ファイルの一部が書き換わったおそれがあります。");
    else if (!syncToStorage(file))
        why += QStringLiteral("ファイルは元に戻しましたが、ディスクに届いたかは確かめられません。");
    else
        why += QStringLiteral("ファイルは元のままです。");
    messages.showMessage(fileFailureMessage(CannotWrite, path, why));
    return false;
}

bool WriteRecord(const QString &path, int n, const ProblemRecord &record, MessageSink &messages)
{
    return writeRecordBytes(path, n, recordBytes(record), messages);
}

bool WriteRecords(const QString &path, int n, const QByteArray &records, MessageSink &messages)
{
    return !records.isEmpty() && records.size() % RecordSize == 0 &&
           writeRecordBytes(path, n, records, messages);
}

} // namespace sorabel
