/*
 * Turns pasted text into a puzzle on the board, and the board back into text. PastePuzzle calls
 * readPuzzleText, which reads the text as a list through readPuzzleList and accepts it only when
 * exactly one puzzle with digits comes out; applyPuzzle then writes those digits. Reading never
 * touches the model, so a refused text leaves the board as it was. boardLine is the opposite
 * direction and shares nothing with the reading.
 */
#include "lists/puzzletext.h"

#include "board/boardmodel.h"
#include "board/candidates.h"
#include "board/grid.h"
#include "lists/linebreaks.h"
#include "lists/listwords.h"
#include "lists/puzzlejoiner.h"
#include "seams.h"

#include <algorithm>
#include <array>

namespace sorabel {

PuzzleReading readPuzzleText(const QString &text)
{
    PuzzleReading reading;
    const PuzzleList list = readPuzzleList(text);
    reading.skippedLines = list.skippedCount;
    for (const ListedPuzzle &puzzle : list.puzzles)
        reading.cellsFound += puzzle.cellsFound;
    // A lone puzzle can still come without digits; it then falls through to the message below,
    // which gives its own problem text.
    if (list.puzzles.size() == 1 && list.puzzles.first().digits) {
        reading.digits = list.puzzles.first().digits;
        return reading;
    }
    reading.message = QStringLiteral("クリップボードの内容を問題として読み込めません。\n");
    if (list.puzzles.size() > 1) {
        reading.message += QStringLiteral("問題が%1問あります。貼り付けられるのは一問だけです。")
                               .arg(list.puzzles.size());
    } else if (list.puzzles.size() == 1) {
        const ListedPuzzle &puzzle = list.puzzles.first();
        // Without a line break the fault can only be on the one line, so the line number is left
        // out.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return isLineBreak(c.unicode()); }))
            reading.message += QStringLiteral("%1行目：").arg(puzzle.faultLine);
        reading.message += puzzle.problem;
    } else {
        // No puzzle at all: what the first line of text holds.
        if (!list.namedSkipped.isEmpty()) {
            // The sum above is still 0 here because there were no puzzles, so the count comes from
            // the first named skipped line.
            const SkippedLine &line = list.namedSkipped.first();
            reading.cellsFound = line.cells;
            if (!line.foreign.isEmpty())
                reading.message += words::foreignText(line.foreign) + QLatin1Char('\n');
        }
        reading.message += words::countText(reading.cellsFound);
    }
    return reading;
}

PuzzleList readPuzzleList(const QString &text)
{
    PuzzleJoiner joiner;
    joiner.addText(text);
    // Must run before the results are taken, because it closes the last line and a grid left open.
    joiner.finish();
    return {joiner.puzzles(), joiner.skippedCount(), joiner.namedSkipped()};
}

void applyPuzzle(BoardModel &model, const PuzzleDigits &digits)
{
    // The texts of a given digit, shared by every cell: raw static text, so
    // that a copy counts no reference.
    static const char16_t givenChars[] = u"1 2 3 4 5 6 7 8 9 ";
    // Entry d views two characters at offset 2 * (d - 1), so 3 starts at offset 4 and reads "3 ".
    // Entry 0 stays empty and is not used.
    static const std::array<QString, 10> givenTexts = [] {
        std::array<QString, 10> texts;
        for (int d = 1; d <= 9; ++d)
            texts[d] =
                QString::fromRawData(reinterpret_cast<const QChar *>(givenChars) + 2 * (d - 1), 2);
        return texts;
    }();
    UpdateScope scope(model);
    ClearAllCandidates(model);
    for (int i = 0; i < CellCount; ++i) {
        // Any value outside 1 to 9 makes an empty, editable cell, which also keeps the index into
        // givenTexts in range.
        const bool given = digits[i] >= 1 && digits[i] <= 9;
        model.setCellText(i, given ? givenTexts[digits[i]] : QString());
        model.setCellReadOnly(i, given);
    }
}

bool PastePuzzle(BoardModel &model, const QString &text, MessageSink &messages)
{
    const PuzzleReading reading = readPuzzleText(text);
    if (!reading.digits) {
        messages.showMessage(reading.message);
        return false;
    }
    applyPuzzle(model, *reading.digits);
    return true;
}

QString boardLine(const BoardModel &model)
{
    QString line(CellCount, QLatin1Char('.'));
    for (int i = 0; i < CellCount; ++i) {
        // A cell without a floor value, or with one such as 0 or 12, keeps the "." the line was
        // filled with.
        const std::optional<qint16> floor = model.cellNumber(i).floor;
        if (floor && *floor >= 1 && *floor <= 9)
            line[i] = QChar(u'0' + *floor);
    }
    return line;
}

} // namespace sorabel
