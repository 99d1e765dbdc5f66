// Adding many records to a collection file at once, for --import: the next
// free number is counted and the records are written under one lock, and the
// file is replaced by its whole new version in one step, so that a second
// import at the same time adds after this one and a crash leaves the old
// file or the new one, never a mix. Only a collection file is added to.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace sorabel {

class MessageSink;

// Where the bytes, the start of a file or all of it, break the form of a
// collection file: the offset of the first record that is not one, or -1.
// Every whole record is either zero bytes (a gap) or has a number field of
// digits then spaces, a diagonal flag "0" or "1", a filler of spaces and no
// line break outside its description; a piece shorter than a record at the
// end keeps those rules as far as it reaches.
qint64 collectionFault(QByteArrayView bytes);

// Why a file whose bytes break that form at `offset` is refused.
QString notCollectionText(qint64 offset);

// Refuses, with a message, an import whose list and collection file are one
// file (also through links), or whose file exists, is not empty and is not a
// collection file. True when the import may go on.
bool CheckImportFiles(const QString &list, const QString &path, MessageSink &messages);

// Adds the records (their bytes one after the other, a whole number of
// records; the number field of each is set here) after the last whole record
// of the file, as problems first, first + 1, ...; returns first. A new file is
// made only with all the records in it. Where the file cannot be replaced (a
// hard link, an owner that could not be kept, a folder that lets no file be
// made), the records are written in place with the undo of WriteRecord, and a
// message says so. Nothing on failure, with a message; the file is as it was.
std::optional<int> AppendRecords(const QString &path, QByteArray records, MessageSink &messages);

} // namespace sorabel
