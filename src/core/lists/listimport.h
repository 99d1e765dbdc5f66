// The program's --import: a puzzle list from a file, a pipe, standard input
// or a text, read in pieces and checked whole before anything is written,
// then stored in the collection file. Reading gives every puzzle of the list,
// each of which reads, or nothing after a message that says why (the bad
// puzzles by their lines, the encoding, the size). Everything the user is
// told goes to one MessageSink, which the command line prints on standard
// error.
#pragma once

#include "lists/listedpuzzle.h"

#include <QList>
#include <QString>
#include <optional>

class QIODevice;

namespace sorabel {

class MessageSink;

// A line longer than this is no line of any puzzle form; reading stops there.
constexpr int MaxListLine = 4096;

// A list that reads: its puzzles, each with digits, and what the outcome
// message adds about it (lines skipped, descriptions shortened).
struct PuzzleListReading
{
    QList<ListedPuzzle> puzzles;
    QStringList notes;
    qint64 filledLines = 0; // lines that are not blank
};

// How many problems the collection file can still take (the file is not
// created or opened: its size is enough).
int roomInCollection(const QString &path);

// The bytes read from a list at a time.
constexpr qint64 ListBlockSize = 64 * 1024;

// Reads the bytes of an open device, `blockSize` bytes at a time, in the
// encodings of listdecoder.h; `room` is the most puzzles it may hold, and
// `name` is the list as the messages show it.
std::optional<PuzzleListReading> ReadPuzzleListDevice(QIODevice &device, const QString &name,
                                                      int room, MessageSink &messages,
                                                      qint64 blockSize = ListBlockSize);

// Reads the list file `path`, or standard input for "-". A regular file, a
// named pipe (as "<(…)" gives) and standard input are read; a folder and a
// device are refused before any byte is read.
std::optional<PuzzleListReading> ReadPuzzleListFile(const QString &path, int room,
                                                    MessageSink &messages);

// Appends every puzzle of a list that was read (above) to the
// collection file as new records, numbered from the file's next free number
// on, each stored as "書き込み" stores a board holding the puzzle's givens:
// "d " for a given, a blank cell otherwise, DiagonalFlag "1" for a line
// --export wrote with the diagonal mark and "0" otherwise, the puzzle's
// difficulty ("3" unless a line --export wrote gave one), the puzzle's
// description. The records are added as AppendRecords adds them, all at
// once under the file's lock. The outcome names the numbers and adds the
// list's notes. True when every puzzle was stored, or for a list without
// any line but blank ones (the file is left alone); false for a list whose
// lines held no puzzle.
bool ImportPuzzleList(const PuzzleListReading &list, const QString &path, MessageSink &messages);

// --import LIST FILE: refuses LIST and FILE as CheckImportFiles does, reads
// LIST whole (ReadPuzzleListFile, as much room as FILE has) and imports it;
// nothing is written when a puzzle does not read. What the command line runs.
bool ImportListFile(const QString &list, const QString &path, MessageSink &messages);

// The same from an open device (`name` as the messages show it), read
// `blockSize` bytes at a time.
bool ImportList(QIODevice &list, const QString &name, const QString &path, MessageSink &messages,
                qint64 blockSize = ListBlockSize);

} // namespace sorabel
