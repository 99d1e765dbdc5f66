// The problems of a collection file that a print takes: the range the user
// gives ("7", "3-10", "1-"), read from the file as --export reads it, each
// problem handed on as a sheet while the file is read, and what was left
// out (gap records, numbers beyond the file's end).
#pragma once

#include "print/sheet.h"

#include <QList>
#include <QString>
#include <optional>

namespace sorabel {

class MessageSink;

// Problem numbers first..last; an open range goes to the file's end.
struct ProblemRange
{
    qint64 first = 1;
    qint64 last = 1;
    bool open = false;
    bool contains(qint64 n) const { return n >= first && (open || n <= last); }
};

// The highest number a range may name: far beyond any file of records.
constexpr qint64 MaxRangeNumber = 999999999;

// "N", "N-M" or "N-" with whole numbers from 1 (digits only, no spaces), M
// not below N. Nothing, with the reason in `why`, for anything else.
std::optional<ProblemRange> parseProblemRange(const QString &text, QString *why);

// What a selection printed and left out.
struct SheetSelection
{
    int printed = 0;
    QList<qint64> gaps;    // numbers in the range whose records hold nothing
    qint64 beyondEnd = 0;  // numbers of a closed range past the file's last record
    qint64 lastRecord = 0; // the file's last whole record
};

// Reads the collection file `path` under its shared lock and gives `each` the
// sheet of every problem in `range`, in order, as it reads them. False, with
// a message, when the file does not exist or cannot be read.
bool ForEachSheetInRange(const QString &path, const ProblemRange &range,
                         const std::function<void(const SheetBoard &)> &each,
                         SheetSelection &selection, MessageSink &messages);

// The lines that tell what was left out (none when nothing was).
QStringList selectionNotes(const SheetSelection &selection);

} // namespace sorabel
