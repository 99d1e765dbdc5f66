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
};

// How many problems the collection file can still take (the file is not
// created or opened: its size is enough).
int roomInCollection(const QString &path);

// Reads a list text; `room` is the most puzzles it may hold.
std::optional<PuzzleListReading> ReadPuzzleListText(const QString &text, int room,
                                                    MessageSink &messages);

// Reads the bytes of an open device in blocks: UTF-8, UTF-8 or UTF-16 with a
// byte order mark, or code page 932 when the bytes are not UTF-8 (a list made
// on a Japanese system). A device that can seek is read again from its start
// when bytes that are not UTF-8 turn up after the first block. `name` is the
// file as the messages show it.
std::optional<PuzzleListReading> ReadPuzzleListDevice(QIODevice &device, const QString &name,
                                                      int room, MessageSink &messages);

// Reads the list file `path`, or standard input for "-". A regular file, a
// named pipe (as "<(…)" gives) and standard input are read; a folder and a
// device are refused before any byte is read.
std::optional<PuzzleListReading> ReadPuzzleListFile(const QString &path, int room,
                                                    MessageSink &messages);

// Appends every puzzle of a list that was read (above) to the
// collection file as new records, numbered from the file's next free number
// on, each stored as "書き込み" stores a board holding the puzzle's givens:
// "d " for a given, a blank cell otherwise, DiagonalFlag "0", the puzzle's
// difficulty ("3" unless a line --export wrote gave one), the puzzle's
// description. The records are added as AppendRecords adds them, all at
// once under the file's lock. The outcome names the numbers and adds the
// list's notes. True when every puzzle was stored (also for a list without
// any, which leaves the file alone).
bool ImportPuzzleList(const PuzzleListReading &list, const QString &path, MessageSink &messages);

// Reads the list text (ReadPuzzleListText, as much room as the file has) and
// imports it: nothing is written when a puzzle does not read.
bool ImportPuzzleList(const QString &listText, const QString &path, MessageSink &messages);

} // namespace sorabel
