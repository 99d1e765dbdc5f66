// The file-system side of the collection file operations: opening only what
// is a regular file (never blocking on a pipe or touching a device), the
// reasons shown when the file system refuses and the message they are shown
// in, and flushing a write to storage.
#pragma once

#include <QString>

class QFile;

namespace sorabel {

enum class FileNeed { Read, Write };

// A path as the user is shown it, with the system's separators.
QString shownPath(const QString &path);

// The message of a file operation that failed: its heading, the file and the
// reason ("…\n\nファイル：…\n理由：…").
QString fileFailureMessage(const QString &head, const QString &path, const QString &reason);

// Opens `path` on `file`, Unbuffered: for reading and writing (creating a
// missing file), or for reading only where writing is refused and reading is
// all that is needed. A path that names anything but a regular file (a
// folder, a named pipe, a device) is refused before any byte is read or
// written. On failure `reason` says why, in the words shown to the user.
bool openCollectionFile(QFile &file, const QString &path, FileNeed need, QString &reason);

// Opens a list file for reading on `file`: a regular file or a named pipe,
// or standard input for "-" (a terminal too). A folder, a device or a socket
// is refused before any byte is read. On failure `reason` says why.
bool openListFile(QFile &file, const QString &path, QString &reason);

// Pushes what was written to `file` to the storage device, so that a record
// reported as stored survives a power cut. False when the device refuses.
bool syncToStorage(QFile &file);

// Makes a write past the process's file-size limit (ulimit -f) fail with an
// error instead of ending the process, so that the operation can report it
// and put the file back. Called once at start-up.
void ignoreFileSizeSignal();

} // namespace sorabel
