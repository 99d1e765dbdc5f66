// The program's --export: every record of a collection file as one line of
// a puzzle list, which --import reads back. A failure goes to one
// MessageSink, which the command line prints on standard error.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace sorabel {

class MessageSink;

// Every record of the collection file as one UTF-8 line: the 81 cells as
// Ctrl+Shift+C copies them, a tab, the problem number, a tab, the difficulty,
// a tab, for a diagonal problem the diagonal mark (listwords.h) and a tab,
// the description with its trailing spaces removed. Records that hold
// nothing (the zero bytes that fill a gap) are left out; tabs and line breaks
// inside a field become spaces, so every record stays one line. Nothing,
// with a message, when the file does not exist or cannot be read.
std::optional<QByteArray> ExportCollection(const QString &path, MessageSink &messages);

} // namespace sorabel
