// The reading side of --import: a puzzle list from a file, a pipe, standard
// input or a text, read in pieces and checked whole before anything is
// written. What it gives is every puzzle of the list, each of which reads, or
// nothing after a message that says why (the bad puzzles by their lines, the
// encoding, the size).
#pragma once

#include "board/puzzletext.h"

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

} // namespace sorabel
