// The file operations on a collection file. Each opens the file by its path,
// holds its lock while it works (shared for reading, alone for writing) and
// closes it again; a path that does not exist is created as an empty file;
// anything that is not a regular file is refused. When the file system
// refuses, the operation shows one message that names the file and the
// reason, and reports the failure to its caller; the file is left as it was.
#pragma once

#include "collection/problemrecord.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

class QFile;

namespace sorabel {

class MessageSink;

// What a read of one record gives. AtEnd: the read could not fill the whole
// record, because the record lies beyond the last whole record.
struct RecordRead
{
    ProblemRecord record;
    bool AtEnd = true;
};

// The number of whole records plus one (floor(size / 255) + 1): the number
// the next new problem takes. An empty or new file gives 1.
std::optional<int> CountRecords(const QString &path, MessageSink &messages);

// Record n (n >= 1). Fields that the read did not reach stay empty.
std::optional<RecordRead> ReadRecord(const QString &path, int n, MessageSink &messages);

// Stores the record's 255 bytes as record n (n >= 1), replacing that record or
// extending the file; records between the old end and n are zero bytes.
// Returns true once all 255 bytes have reached storage (a trouble after that
// point, such as closing the file, is told as what it is, and the record is
// stored). On failure no byte of the file is changed, as far as the file
// system lets the old bytes back.
bool WriteRecord(const QString &path, int n, const ProblemRecord &record, MessageSink &messages);

// WriteRecord for a record meant to be new: when the file holds a whole
// record n already (another program added it since the number was counted),
// nothing is written and Taken is returned with `next` the file's next free
// number, without a message.
enum class NewRecord { Stored, Failed, Taken };
NewRecord WriteNewRecord(const QString &path, int n, const ProblemRecord &record, int &next,
                         MessageSink &messages);

// Calls `each` with the bytes of every whole record of the file that holds
// anything but zero bytes (a gap), in order, and its number. The file is
// opened once and read in large blocks; stretches the file system keeps as
// holes are skipped without reading them. False, with a message, when the
// file cannot be opened or read.
bool ForEachRecord(const QString &path, const std::function<void(qint64, QByteArrayView)> &each,
                   MessageSink &messages);

// The one write in place, shared by WriteRecord and the import where a file
// cannot be replaced: stores `bytes` at `offset` of the open, locked `file`
// (at `path`), extending it with zero bytes where needed, and puts the old
// bytes and length back when the write or its flush fails. True once the
// bytes have reached storage, or when they are all in the file and could not
// be taken out again (told as that). Every message names `path`. Before the
// first byte a rollback journal (journal.h) is flushed beside the file, and
// removed once the bytes are on the disk, so that a write cut off at any
// moment is put back at the next open. Where none can be made the write
// goes on with the undo alone, or, when `guard` is Required, nothing is
// written and a message says why. `note`, when set, is shown once the
// journal is made, before the first byte is written.
enum class Guard { Optional, Required };
bool writeInPlace(QFile &file, const QString &path, qint64 offset, const QByteArray &bytes,
                  MessageSink &messages, Guard guard = Guard::Optional,
                  const QString &note = QString());

// Reads the first `end` bytes of the open `file` block by block, about a
// mebibyte at a time, starting each block where the file system next keeps
// data (a hole is zero bytes, never read): `each` gets a block's offset and
// bytes and returns false to stop. False when a read fails.
bool readBlocks(QFile &file, qint64 end, const std::function<bool(qint64, QByteArrayView)> &each);

// The message heads of the collection file operations.
QString cannotOpenHead();
QString cannotWriteHead();

} // namespace sorabel
