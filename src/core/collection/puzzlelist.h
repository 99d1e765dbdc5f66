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

// A list file's text: UTF-8 (a leading byte order mark dropped), or code
// page 932 when the bytes are not UTF-8, as a list made on a Japanese system
// may be. Nothing, with a message naming the file and the reason, when the
// file cannot be read.
std::optional<QString> ReadListFile(const QString &path, MessageSink &messages);

// Appends every puzzle of the list text to the collection file as new
// records, numbered from the file's next free number on, each stored as
// "書き込み" stores a board holding the puzzle's givens: "d " for a given, a
// blank cell otherwise, DiagonalFlag "0", difficulty "3", the puzzle's
// description. A line that --export wrote ("cells<TAB>number<TAB>difficulty
// <TAB>description") gives back its description and difficulty.
// All or nothing: when a puzzle does not read, each bad one is named by its
// first line and what is wrong, and nothing is written. True when every
// puzzle was stored (also for a list without any, which leaves the file
// alone).
bool ImportPuzzleList(const QString &listText, const QString &path, MessageSink &messages);

// Every record of the collection file as one UTF-8 line: the 81 cells as
// Ctrl+Shift+C copies them, a tab, the problem number, a tab, the difficulty,
// a tab, the description with its trailing spaces removed. Records that hold
// nothing (the zero bytes that fill a gap) are left out; tabs and line breaks
// inside a field become spaces, so every record stays one line. Nothing,
// with a message, when the file does not exist or cannot be read.
std::optional<QByteArray> ExportCollection(const QString &path, MessageSink &messages);

} // namespace sorabel
