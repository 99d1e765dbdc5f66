// A cell's text as a message quotes it: short enough that the message box
// stays on the screen, however long the text in the cell.
#pragma once

#include <QString>

namespace sorabel {

// The most characters a message quotes of a text.
constexpr qsizetype QuotedTextLength = 40;

// The text itself when it has at most `length` characters; otherwise its
// beginning and its end with "…" between them, `length` characters in all.
// A character outside the Basic Multilingual Plane is never cut in two.
QString quotedText(const QString &text, qsizetype length = QuotedTextLength);

} // namespace sorabel
