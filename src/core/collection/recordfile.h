// The three file operations on a collection file. Each opens the file by its
// path, does its work and closes it again; a path that does not exist is
// created as an empty file; anything that is not a regular file is refused.
// When the file system refuses, the operation shows one message that names
// the file and the reason, and reports the failure to its caller; the file is
// left as it was.
#pragma once

#include "collection/problemrecord.h"

#include <QString>
#include <optional>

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
// Returns true only when all 255 bytes were written and flushed to storage.
// On failure no byte of the file is changed, as far as the file system lets
// the old bytes back.
bool WriteRecord(const QString &path, int n, const ProblemRecord &record, MessageSink &messages);

// Stores whole records, given as their bytes (recordBytes of each, one after
// the other), as records n, n + 1, ... in one write, by the rule of
// WriteRecord: all of them, or on failure none. Nothing is written when the
// bytes are empty or not a whole number of records.
bool WriteRecords(const QString &path, int n, const QByteArray &records, MessageSink &messages);

} // namespace sorabel
