#include "collection/journal.h"

#include "seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <optional>

namespace sorabel {

namespace {

const QByteArray Magic = QByteArrayLiteral("SORABEL-JOURNAL\n");
constexpr qsizetype HeaderSize = 16 + 3 * 8;
constexpr qsizetype SumSize = 8;

quint64 checksum(QByteArrayView bytes)
{
    quint64 sum = 0xcbf29ce484222325ULL; // FNV-1a
    for (const char c : bytes) {
        sum ^= uchar(c);
        sum *= 0x100000001b3ULL;
    }
    return sum;
}

void appendNumber(QByteArray &bytes, qint64 value)
{
    char raw[8];
    qToLittleEndian(value, raw);
    bytes.append(raw, 8);
}

qint64 numberAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<qint64>(bytes.constData() + at);
}

struct Entry
{
    qint64 oldSize = 0;
    qint64 offset = 0;
    QByteArray oldBytes;
};

// The journal's entry; nothing when it is torn (the write it guards never
// began: the journal is flushed before the first byte is written).
std::optional<Entry> readEntry(const QByteArray &bytes)
{
    if (bytes.size() < HeaderSize + SumSize || !bytes.startsWith(Magic))
        return std::nullopt;
    Entry entry;
    entry.oldSize = numberAt(bytes, 16);
    entry.offset = numberAt(bytes, 24);
    const qint64 length = numberAt(bytes, 32);
    if (entry.oldSize < 0 || entry.offset < 0 || length < 0 ||
        length != bytes.size() - HeaderSize - SumSize)
        return std::nullopt;
    const qsizetype summed = bytes.size() - SumSize;
    if (quint64(numberAt(bytes, summed)) != checksum(QByteArrayView(bytes).first(summed)))
        return std::nullopt;
    entry.oldBytes = bytes.mid(HeaderSize, length);
    return entry;
}

// Puts the file back as the journal says; false with `reason` when it
// cannot.
bool restore(QFile &file, const Entry &entry, QString &reason)
{
    const bool back =
        entry.oldBytes.isEmpty() ||
        (file.seek(entry.offset) && file.write(entry.oldBytes) == entry.oldBytes.size());
    if (!back || !file.resize(entry.oldSize) || !syncToStorage(file)) {
        reason = QStringLiteral("前回の書き込みが途中で止まっていて、元に戻せませんでした。");
        return false;
    }
    return true;
}

// Removes the hidden copies of the file at `path` that an import killed
// between making its copy and putting it in place left beside it
// (".NAME.sorabel-…", the journal aside). Called under the lock of the file
// that the name leads to: an import makes and puts its copy holding that
// file alone, so while any lock on it is held no import is making one.
void removeLeftCopies(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return;
    const QFileInfo file(canonical);
    const QString journalName = QFileInfo(journal::pathFor(path)).fileName();
    QDir folder = file.absoluteDir();
    const QStringList copies =
        folder.entryList({QStringLiteral(".") + file.fileName() + QStringLiteral(".sorabel-*")},
                         QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &copy : copies) {
        if (copy != journalName)
            folder.remove(copy);
    }
}

} // namespace

namespace journal {

QString pathFor(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QFileInfo file(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() +
           QStringLiteral(".sorabel-journal");
}

bool begin(const QString &path, qint64 offset, const QByteArray &oldBytes, qint64 oldSize,
           QString &reason, bool &refused)
{
    refused = false;
    QByteArray bytes = Magic;
    bytes.reserve(HeaderSize + oldBytes.size() + SumSize);
    appendNumber(bytes, oldSize);
    appendNumber(bytes, offset);
    appendNumber(bytes, oldBytes.size());
    bytes += oldBytes;
    appendNumber(bytes, qint64(checksum(bytes)));
    const QString name = pathFor(path);
    QFile journal(name);
    errno = 0;
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        journal.write(bytes) != bytes.size() || !syncToStorage(journal)) {
        const int error = errno;
        refused = journal.error() == QFileDevice::OpenError &&
                  (error == EACCES || error == EPERM || error == EROFS);
        reason = QStringLiteral("書き込みを元に戻すための控え（%1）を作れませんでした。")
                     .arg(shownPath(name));
        if (error == ENOSPC || journal.error() == QFileDevice::ResourceError)
            reason += openFailureReason(name, ENOSPC);
        journal.close();
        QFile::remove(name);
        return false;
    }
    journal.close();
    // Its name reaches the disk before the first byte of the write.
    if (!syncFolderOf(name)) {
        reason = QStringLiteral("書き込みを元に戻すための控えをディスクに書き出せませんでした。");
        QFile::remove(name);
        return false;
    }
    return true;
}

bool end(const QString &path)
{
    const QString name = pathFor(path);
    if (!QFileInfo::exists(name))
        return true;
    if (!QFile::remove(name)) {
        // A journal that stays must not put back what is now stored.
        QFile journal(name);
        if (!journal.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        journal.close();
    }
    return syncFolderOf(name);
}

} // namespace journal

bool openJournaled(QFile &file, const QString &path, FileNeed need, QString &reason,
                   MessageSink &messages)
{
    if (!openCollectionFile(file, path, need, reason))
        return false;
    removeLeftCopies(path);
    const QString name = journal::pathFor(path);
    if (!QFileInfo::exists(name))
        return true;
    // Putting the file back needs it alone and open for writing.
    if (need == FileNeed::Read || !file.isWritable()) {
        file.close();
        if (!openCollectionFile(file, path, FileNeed::Update, reason))
            return false;
    }
    if (!QFileInfo::exists(name))
        return true; // another program put it back meanwhile
    QFile saved(name);
    const QByteArray bytes = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    saved.close();
    if (const std::optional<Entry> entry = readEntry(bytes)) {
        if (!restore(file, *entry, reason))
            return false;
        messages.showMessage(fileFailureMessage(
            QStringLiteral("問題集ファイルを元に戻しました。"), path,
            QStringLiteral("前回の書き込みが途中で止まっていたため、その書き込みの前の内容に"
                           "戻しました。")));
    }
    if (!journal::end(path)) {
        reason = QStringLiteral("書き込みを元に戻すための控え（%1）を消せませんでした。")
                     .arg(shownPath(name));
        return false;
    }
    if (need != FileNeed::Read)
        return true;
    file.close();
    return openCollectionFile(file, path, need, reason);
}

} // namespace sorabel
