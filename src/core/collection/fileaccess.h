// The file-system side of the collection file operations: opening only what
// is a regular file (never blocking on a pipe or touching a device) under an
// advisory lock, the reasons shown when the file system refuses and the
// message they are shown in, flushing a write to storage, and replacing a
// whole file in one step.
//
// Everything that depends on the platform is here, behind these functions:
// the lock (flock on Linux), the replacement (a new file renamed over the old
// one, then the folder flushed) and the reasons taken from error codes.
#pragma once

#include <QFile>
#include <QString>
#include <functional>

namespace sorabel {

// What an operation does with the file, and so which lock it holds while the
// file is open: Read and Write create a missing file (empty), Update never
// creates one. Read shares its lock with other readers; Write and Update hold
// the file alone.
enum class FileNeed { Read, Write, Update };

// A path as the user is shown it, with the system's separators.
QString shownPath(const QString &path);

// The message of a file operation that failed: its heading, the file and the
// reason ("…\n\nファイル：…\n理由：…").
QString fileFailureMessage(const QString &head, const QString &path, const QString &reason);

// The reason shown for an error code of the system (errno) met while opening
// `path`, in the words shown to the user.
QString openFailureReason(const QString &path, int error);

// Opens `path` on `file`, Unbuffered: for reading and writing, or for reading
// only where writing is refused and reading is all that is needed. A path
// that names anything but a regular file (a folder, a named pipe, a device)
// is refused before any byte is read or written. Returns with the file
// locked as `need` says, waiting for another program's lock to go, and with
// `path` naming the very file that is open (a file that another program
// replaced while this one waited is opened again). The lock goes when the
// file is closed. On failure `reason` says why, in the words shown to the user.
// The lock is waited for `waitMs` milliseconds, FileLayerSeams' wait for -1;
// readers that come while a writer waits wait behind it.
bool openCollectionFile(QFile &file, const QString &path, FileNeed need, QString &reason,
                        int waitMs = -1);

// Opens a list file for reading on `file`: a regular file or a named pipe,
// or standard input for "-" (a terminal too). A folder, a device or a socket
// is refused before any byte is read. On failure `reason` says why.
bool openListFile(QFile &file, const QString &path, QString &reason);

// Pushes what was written to `file` to the storage device, so that a record
// reported as stored survives a power cut. False when the device refuses.
bool syncToStorage(QFile &file);

// Pushes the names in the folder of `path` to the storage device, so that a
// file made, renamed or removed there stays so after a power cut. True where
// the system keeps names without it.
bool syncFolderOf(const QString &path);

// What tests may set or watch in the file layer; the program leaves it as
// it is.
struct FileLayerSeams
{
    // How long an operation waits for another program to let go of the file.
    int lockWaitMs = 30 * 1000;
    // Runs once the lock is taken, before the path is checked again.
    std::function<void(const QString &path)> afterLock;
    // Told of every flush: "file" (syncToStorage) or "folder" (syncFolderOf).
    std::function<void(const char *what)> flushed;
    // Told of every path the layer is about to open.
    std::function<void(const QString &path)> opening;
};
FileLayerSeams &fileLayerSeams();

// The offset of the first byte at or after `from` that the file system keeps
// as data, skipping the holes of a sparse file without reading them; the
// file's size when only a hole follows. `from` itself where the system cannot
// tell.
qint64 nextData(QFile &file, qint64 from);

// Makes a write past the process's file-size limit (ulimit -f) fail with an
// error instead of ending the process, so that the operation can report it
// and put the file back. Called once at start-up.
void ignoreFileSizeSignal();

// True when the two paths name one file, through links as well; "-" is
// standard input (a file redirected into it).
bool sameFile(const QString &a, const QString &b);

// Why `path` can be neither opened nor made, where the path itself is the
// trouble (a loop of symbolic links); empty otherwise.
QString unreachableReason(const QString &path);

// A whole new version of a collection file, written beside the old one and
// put in its place in one step: after a crash at any moment the path names
// either the old file or the complete new one. The new file keeps the old
// one's permissions and owner; a link is followed and its target replaced.
class FileReplacement
{
public:
    FileReplacement() = default;
    ~FileReplacement(); // a replacement never put in place is removed
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Whether this system replaces files at all; where it does not, every
    // import writes in place and says nothing about it.
    static bool replaces();

    // Why the open `old` file at `path` must be written where it is rather
    // than replaced: another name (a hard link) shares it, its owner could not
    // be kept, or its folder does not let a file be made. Empty when it can be
    // replaced.
    static QString obstacle(const QFile &old, const QString &path);

    // Makes the new, empty file beside the file at `path` (its link target),
    // or beside where a new file at `path` will be when `old` is not open.
    // False with `reason` when it cannot. When `obstacle` is set, the
    // failure is one that writing in place avoids.
    bool create(const QString &path, const QFile &old, QString &reason, bool &obstacle);

    // The new file, open for writing.
    QFile &file() { return m_file; }

    enum class Put { Done, Exists, Refused, Failed, NotFlushed };
    // Puts the new file, written and flushed, in the place of the old one, or
    // names a new file with it: Exists when a file took that name meanwhile
    // (nothing is replaced then). NotFlushed: it is in place, but the folder
    // could not be flushed, so a power cut might still bring the old file
    // back. On failure the old file is as it was and `reason` says why;
    // Refused when the file system refuses the replacement itself, which
    // writing in place avoids.
    Put put(QString &reason);

private:
    QFile m_file;
    QString m_target;    // the path the new file takes
    QString m_temporary; // its name until then, when it has one
    bool m_replace = false;
    bool m_done = false;
};

} // namespace sorabel
