#include "collection/recordappend.h"

#include "collection/boardrecord.h"
#include "collection/cp932.h"
#include "collection/fileaccess.h"
#include "collection/journal.h"
#include "collection/problemrecord.h"
#include "collection/recordfile.h"
#include "seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace sorabel {

namespace {

const QString Kept = QStringLiteral("ファイルは元のままです。");

// The records the check before an import looks at; the import itself checks
// the whole file.
constexpr qint64 CheckedFirst = 4096;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether one record, or the piece of one at the end of a file, keeps the
// form (see collectionFault).
bool recordKeepsForm(QByteArrayView bytes)
{
    bool zero = true;
    for (const char c : bytes) {
        if (c != '\0') {
            zero = false;
            break;
        }
    }
    if (zero)
        return true;
    const qsizetype size = bytes.size();
    // The number: at least one digit, then spaces.
    const qsizetype numberEnd = qMin<qsizetype>(size, ProblemNumberSpan.width);
    qsizetype i = 0;
    while (i < numberEnd && isDigit(bytes[i]))
        ++i;
    if (i == 0)
        return false;
    for (; i < numberEnd; ++i) {
        if (bytes[i] != ' ')
            return false;
    }
    if (size > DiagonalFlagSpan.offset && bytes[DiagonalFlagSpan.offset] != '0' &&
        bytes[DiagonalFlagSpan.offset] != '1')
        return false;
    for (i = FillerSpan.offset; i < size; ++i) {
        if (bytes[i] != ' ')
            return false;
    }
    // Line breaks: a text file has them where no record does.
    for (i = 0; i < qMin<qsizetype>(size, DescriptionSpan.offset); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r')
            return false;
    }
    return true;
}

// The record number field of each record set to first, first + 1, ...
void numberRecords(QByteArray &records, int first)
{
    for (qsizetype at = 0, n = first; at < records.size(); at += RecordSize, ++n)
        records.replace(at + ProblemNumberSpan.offset, ProblemNumberSpan.width,
                        fieldBytes(QString::number(n), ProblemNumberSpan.width));
}

QString notCollectionReason(qint64 offset)
{
    return notCollectionText(offset) +
           QStringLiteral("引数の順序（sorabel --import LIST FILE）を確かめてください。");
}

// Whether the first `end` bytes of the open file keep the form: -1, or the
// offset where they do not; -2 when the file cannot be read.
qint64 faultInFile(QFile &file, qint64 end)
{
    qint64 fault = -1;
    const qint64 whole = end / RecordSize * RecordSize;
    if (!readBlocks(file, whole, [&](qint64 at, QByteArrayView block) {
            const qint64 found = collectionFault(block);
            if (found >= 0)
                fault = at + found;
            return found < 0;
        }))
        return -2;
    if (fault < 0 && whole < end) {
        if (!file.seek(whole))
            return -2;
        const QByteArray piece = file.read(end - whole);
        if (piece.size() != end - whole)
            return -2;
        if (!recordKeepsForm(piece))
            fault = whole;
    }
    return fault;
}

// Why a write of `size` bytes that stopped after `written` failed.
QString shortWriteReason(qint64 written, qint64 size, int code)
{
    QString reason;
    if (written >= 0 && written < size)
        reason = QStringLiteral("%1 バイトのうち %2 バイトしか書き込めませんでした。")
                     .arg(size)
                     .arg(written);
    if (code == EFBIG)
        return reason + QStringLiteral("ファイルの大きさが上限を超えます。");
#ifdef EDQUOT
    if (code == EDQUOT)
        code = ENOSPC;
#endif
    if (code == ENOSPC)
        return reason + QStringLiteral("ディスクの空きが足りません。");
    return reason.isEmpty() ? QStringLiteral("ファイルに書き込めませんでした。") : reason;
}

bool isNoSpace(int code)
{
#ifdef EDQUOT
    if (code == EDQUOT)
        return true;
#endif
    return code == ENOSPC;
}

// The new version of the file: the old file's whole records (holes stay
// holes), then the new records. Empty when written, else why not;
// `noSpace` is set when the disk had no room for it.
QString writeNewVersion(QFile &old, qint64 kept, QFile &out, const QByteArray &records,
                        bool &noSpace)
{
    noSpace = false;
    errno = 0;
    if (kept > 0 && !out.resize(kept)) {
        noSpace = isNoSpace(errno);
        return shortWriteReason(-1, 0, errno);
    }
    QString why;
    const bool read = !old.isOpen() || readBlocks(old, kept, [&](qint64 at, QByteArrayView block) {
        errno = 0;
        qint64 written = -1;
        if (out.seek(at))
            written = out.write(block.data(), block.size());
        if (written != block.size()) {
            noSpace = isNoSpace(errno);
            why = shortWriteReason(-1, 0, errno);
        }
        return why.isEmpty();
    });
    if (!why.isEmpty())
        return why;
    if (!read)
        return QStringLiteral("元のファイルを読み取れませんでした。");
    errno = 0;
    qint64 written = -1;
    if (out.seek(kept))
        written = out.write(records);
    if (written != records.size()) {
        noSpace = isNoSpace(errno);
        return shortWriteReason(written, records.size(), errno);
    }
    if (!syncToStorage(out))
        return QStringLiteral("ファイルをディスクに書き出せませんでした。");
    return QString();
}

} // namespace

QString notCollectionText(qint64 offset)
{
    return QStringLiteral("問題集ファイルの形ではありません（%1 番目の記録、%2 バイト目から）。")
        .arg(offset / RecordSize + 1)
        .arg(offset + 1);
}

qint64 collectionFault(QByteArrayView bytes)
{
    for (qint64 at = 0; at < bytes.size(); at += RecordSize) {
        if (!recordKeepsForm(bytes.sliced(at, qMin<qint64>(RecordSize, bytes.size() - at))))
            return at;
    }
    return -1;
}

bool CheckImportFiles(const QString &list, const QString &path, MessageSink &messages)
{
    const QString head = cannotWriteHead();
    if (sameFile(list, path)) {
        messages.showMessage(fileFailureMessage(
            head, path,
            QStringLiteral("リストファイルと問題集ファイルが同じファイルです。") + Kept));
        return false;
    }
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return true; // a new file, or one that the import itself refuses
    QFile file;
    QString reason;
    // Without waiting: a file another program holds is checked whole by
    // the import itself, which waits for it once.
    if (!openCollectionFile(file, path, FileNeed::Read, reason, 0))
        return true;
    const qint64 fault = faultInFile(file, qMin(file.size(), CheckedFirst * RecordSize));
    if (fault < 0)
        return true;
    messages.showMessage(fileFailureMessage(head, path, notCollectionReason(fault) + Kept));
    return false;
}

std::optional<int> AppendRecords(const QString &path, QByteArray records, MessageSink &messages)
{
    const qint64 count = records.size() / RecordSize;
    if (count == 0 || records.size() % RecordSize != 0)
        return std::nullopt;
    auto fail = [&](const QString &reason) {
        messages.showMessage(fileFailureMessage(cannotWriteHead(), path, reason));
        return std::nullopt;
    };
    // What a failure leaves: the file as it was, or no file at all.
    auto leftAs = [&] {
        return QFileInfo::exists(path) ? Kept : QStringLiteral("問題集ファイルは作っていません。");
    };
    // A symbolic link that leads nowhere but round is no file to make.
    if (const QString reason = unreachableReason(path); !reason.isEmpty())
        return fail(reason + leftAs());
    if (const QString reason = cp932::unavailableReason(); !reason.isEmpty())
        return fail(reason + leftAs());
    // A new file that another program makes meanwhile is added to at the
    // next turn, as a file that was there.
    for (int turn = 0; turn < 20; ++turn) {
        QFile old;
        QString reason;
        if (QFileInfo::exists(path) &&
            !openJournaled(old, path, FileNeed::Update, reason, messages)) {
            if (!QFileInfo::exists(path))
                continue; // removed while this one waited
            return fail(reason);
        }
        const qint64 size = old.isOpen() ? old.size() : 0;
        const qint64 first = size / RecordSize + 1;
        if (first + count - 1 > MaxProblemNumber) {
            messages.showMessage(
                QStringLiteral("問題番号が%1を超えるため追加できません（%2問を問題番号 %3 から）。"
                               "問題集ファイルには何も書き込んでいません。")
                    .arg(MaxProblemNumber)
                    .arg(count)
                    .arg(first));
            return std::nullopt;
        }
        const qint64 fault = old.isOpen() ? faultInFile(old, size) : -1;
        if (fault == -2)
            return fail(QStringLiteral("ファイルを読み取れませんでした。") + leftAs());
        if (fault >= 0)
            return fail(notCollectionReason(fault) + leftAs());
        numberRecords(records, int(first));
        const qint64 kept = (first - 1) * RecordSize;

        QString inPlace = old.isOpen() ? FileReplacement::obstacle(old, path) : QString();
        if (inPlace.isEmpty()) {
            FileReplacement replacement;
            bool obstacle = false;
            if (!replacement.create(path, old, reason, obstacle)) {
                if (!obstacle)
                    return fail(reason);
                inPlace = reason;
            } else if (bool noSpace = false;
                       !(reason = writeNewVersion(old, kept, replacement.file(), records, noSpace))
                            .isEmpty()) {
                // A disk with room for the new records but not for a whole
                // copy: the records go where they are.
                if (!noSpace || !old.isOpen())
                    return fail(reason + leftAs());
                inPlace =
                    QStringLiteral("ディスクの空きが、ファイル全体を新しく書くには足りません。");
            } else {
                switch (replacement.put(reason)) {
                case FileReplacement::Put::Done:
                    return int(first);
                case FileReplacement::Put::NotFlushed:
                    messages.showMessage(fileFailureMessage(
                        QStringLiteral("問題集ファイルに書き込みました。"), path,
                        reason + QStringLiteral("停電などがあると、元のファイルに戻るおそれが"
                                                "あります。")));
                    return int(first);
                case FileReplacement::Put::Exists:
                    continue;
                case FileReplacement::Put::Refused:
                    inPlace = reason;
                    break;
                case FileReplacement::Put::Failed:
                    return fail(reason + leftAs());
                }
            }
        }
        if (!old.isOpen()) {
            // A new file made where it is: it goes again when the write fails.
            if (!openJournaled(old, path, FileNeed::Write, reason, messages))
                return fail(reason);
            if (old.size() != 0)
                continue; // another program made it meanwhile
            if (writeInPlace(old, path, 0, records, messages))
                return int(first);
            old.close();
            if (QFileInfo(path).size() == 0)
                QFile::remove(path);
            return std::nullopt;
        }
        // Written where it is, all or nothing through the rollback journal.
        const QString note =
            FileReplacement::replaces()
                ? QStringLiteral("問題集ファイルを新しいファイルと置き換えられないため、"
                                 "今のファイルに直接書き込みます。理由：%1")
                      .arg(inPlace)
                : QString();
        if (!writeInPlace(old, path, kept, records, messages, Guard::Required, note))
            return std::nullopt;
        return int(first);
    }
    return fail(QStringLiteral("ほかのプログラムがファイルを作り直し続けていて、書き込めません。") +
                leftAs());
}

} // namespace sorabel
