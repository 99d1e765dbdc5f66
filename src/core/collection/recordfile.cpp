#include "collection/recordfile.h"

#include "seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace sorabel {

namespace {

enum class Need { Read, Write };

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString failureMessage(const QString &head, const QString &path, const QString &reason)
{
    return QStringLiteral("%1\n\nファイル：%2\n理由：%3").arg(head, shownPath(path), reason);
}

const QString CannotOpen = QStringLiteral("問題集ファイルを開けません。");
const QString CannotRead = QStringLiteral("問題集ファイルを読み込めません。");
const QString CannotWrite = QStringLiteral("問題集ファイルに書き込めません。");

// Why a path could not be opened at all, judged from what the path names.
QString openFailureReason(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("ファイル名がありません。");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("ファイルではなくフォルダです。");
    if (info.exists())
        return QStringLiteral("このファイルを開くことが許可されていません。");
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("フォルダ「%1」がありません。").arg(shownPath(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("「%1」はフォルダではありません。").arg(shownPath(folder.filePath()));
    return QStringLiteral("このフォルダにファイルを作ることが許可されていません。");
}

// Opens for reading and writing (creating a missing file), or for reading
// only where writing is refused and reading is all that is needed.
bool openCollection(QFile &file, Need need, QString &reason)
{
    if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return true;
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (need == Need::Read)
            return true;
        file.close();
        reason = QStringLiteral("読み取り専用のファイルです。");
        return false;
    }
    reason = openFailureReason(file.fileName());
    return false;
}

QString writeFailureReason(const QFile &file, qint64 written, qint64 size)
{
    if (written > 0 && written < size)
        return QStringLiteral("%1 バイトのうち %2 バイトしか書き込めませんでした。")
            .arg(size)
            .arg(written);
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("ディスクの空きが足りません。");
    case QFileDevice::ResizeError:
        return QStringLiteral("ファイルを延ばせませんでした。");
    default:
        return QStringLiteral("ファイルに書き込めませんでした。");
    }
}

} // namespace

std::optional<int> CountRecords(const QString &path, MessageSink &messages)
{
    QFile file(path);
    QString reason;
    if (!openCollection(file, Need::Read, reason)) {
        messages.showMessage(failureMessage(CannotOpen, path, reason));
        return std::nullopt;
    }
    // The reads of record 1, 2, ... stop at the first that cannot be filled:
    // the whole records plus the failing read.
    const qint64 count = file.size() / RecordSize + 1;
    return int(qMin<qint64>(count, std::numeric_limits<int>::max()));
}

std::optional<RecordRead> ReadRecord(const QString &path, int n, MessageSink &messages)
{
    QFile file(path);
    QString reason;
    if (!openCollection(file, Need::Read, reason)) {
        messages.showMessage(failureMessage(CannotOpen, path, reason));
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
            messages.showMessage(failureMessage(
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
    QFile file(path);
    QString reason;
    if (!openCollection(file, Need::Write, reason)) {
        messages.showMessage(failureMessage(CannotWrite, path, reason));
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
            messages.showMessage(failureMessage(
                CannotWrite, path,
                QStringLiteral("ファイルを読み取れませんでした。ファイルは元のままです。")));
            return false;
        }
    }

    // Records between the old end and this one become zero bytes.
    const bool extended = offset > oldSize;
    bool ok = !extended || file.resize(offset);
    qint64 written = -1;
    // A device such as /dev/full takes no seek; a new file needs none.
    if (ok && (file.pos() == offset || file.seek(offset))) {
        written = file.write(bytes);
        ok = written == bytes.size();
    } else {
        ok = false;
    }
    if (ok) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
        messages.showMessage(failureMessage(
            CannotWrite, path,
            QStringLiteral(
                "ファイルを閉じられませんでした。書き込みが届いていないおそれがあります。")));
        return false;
    }

    // Undo: the old bytes back in place and the old length, so no record changes.
    QString why = writeFailureReason(file, written, bytes.size());
    bool restored = true;
    if (written > 0 && !old.isEmpty())
        restored = file.seek(offset) && file.write(old) == old.size();
    if (extended || offset + qMax<qint64>(written, 0) > oldSize)
        restored = file.resize(oldSize) && restored;
    why += restored ? QStringLiteral("ファイルは元のままです。")
                    : QStringLiteral("ファイルの一部が書き換わったおそれがあります。");
    messages.showMessage(failureMessage(CannotWrite, path, why));
    return false;
}

bool WriteRecord(const QString &path, int n, const ProblemRecord &record, MessageSink &messages)
{
    return writeRecordBytes(path, n, recordBytes(record), messages);
}

bool WriteRecords(const QString &path, int n, const QList<ProblemRecord> &records,
                  MessageSink &messages)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * RecordSize);
    for (const ProblemRecord &record : records)
        bytes += recordBytes(record);
    return !bytes.isEmpty() && writeRecordBytes(path, n, bytes, messages);
}

} // namespace sorabel
