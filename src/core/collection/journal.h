// The rollback journal of a write in place: before the first byte of a
// write that cannot be made by replacing the whole file, the file's old
// length and the old bytes that the write will cover are written to a
// journal beside the file and flushed to the disk; once the write has
// reached the disk the journal goes. A write cut off at any moment (a kill,
// a power cut) leaves the journal, and the next open of the file under its
// lock puts the old bytes and the old length back before anything else.
#pragma once

#include "collection/fileaccess.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace sorabel {

class MessageSink;

namespace journal {

// The journal of the collection file at `path`: ".NAME.sorabel-journal" in
// the folder of the file itself (its links followed).
QString pathFor(const QString &path);

// Writes and flushes the journal for a write at `offset` of the open file at
// `path`, whose length is `oldSize` and whose bytes from `offset` on that the
// write covers are `oldBytes`. False with `reason` when it cannot be made;
// `refused` then tells a folder that lets no file be made there.
bool begin(const QString &path, qint64 offset, const QByteArray &oldBytes, qint64 oldSize,
           QString &reason, bool &refused);

// The write has reached the disk: the journal goes, and the folder is
// flushed so that it does not come back. False when it could not be removed.
bool end(const QString &path);

} // namespace journal

// openCollectionFile, and before anything else what an interrupted write
// left undone: the hidden copies an import killed before putting its copy
// in place left beside the file are removed, and the file is put back from
// a journal, which a message says. On failure `reason` says why.
bool openJournaled(QFile &file, const QString &path, FileNeed need, QString &reason,
                   MessageSink &messages);

} // namespace sorabel
