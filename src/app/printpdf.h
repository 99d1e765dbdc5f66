// sorabel --print-pdf FILE RANGE OUT.pdf [--per-page N]: problems of a
// collection file drawn to a PDF file, without a window or a display.
#pragma once

#include <QString>

namespace sorabel {

class MessageSink;

// The boards a page takes when --per-page is not given.
constexpr int DefaultSheetsPerPage = 4;

// Draws the problems of `file` in `range` (already read by
// parseProblemRange) to `out`, `perPage` to an A4 page. The PDF is written
// beside `out` and takes its name only when it is complete: a failure leaves
// `out` as it was. What was left out goes to `messages`; returns the exit
// status (0 done, 1 failed or nothing to print).
int PrintCollectionPdf(const QString &file, const QString &range, const QString &out, int perPage,
                       MessageSink &messages);

// Sets up the drawing of fonts without a display: Qt's offscreen platform,
// unless a platform was asked for. Called before the application object.
void prepareHeadlessDrawing();

} // namespace sorabel
