// Whole puzzle lists in and out of a collection file: the program's
// --import and --export. Everything the user is told (bad puzzles, progress,
// the outcome, a file-system failure) goes to one MessageSink, which the
// command line prints on standard error.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace sorabel {

class MessageSink;

struct PuzzleListReading;

// Appends every puzzle of a list that was read (listreading.h) to the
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

// Every record of the collection file as one UTF-8 line: the 81 cells as
// Ctrl+Shift+C copies them, a tab, the problem number, a tab, the difficulty,
// a tab, the description with its trailing spaces removed. Records that hold
// nothing (the zero bytes that fill a gap) are left out; tabs and line breaks
// inside a field become spaces, so every record stays one line. Nothing,
// with a message, when the file does not exist or cannot be read.
std::optional<QByteArray> ExportCollection(const QString &path, MessageSink &messages);

} // namespace sorabel
