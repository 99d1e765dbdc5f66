// Joining the lines of a list text into puzzles: the text is cut into lines,
// each line is classified on its own (lineclassifier.h), and a small state
// machine joins the rows of drawn grids.
#pragma once

#include "lists/listedpuzzle.h"

#include <QStringView>

namespace sorabel {

// Reads a list text in pieces of any size, line by line as the pieces come,
// so that a list is never held whole. A line ends at any of linebreaks.h.
class PuzzleJoiner
{
public:
    // A line longer than maxLine characters (0: no limit) stops the reading.
    explicit PuzzleJoiner(int maxLine = 0);
    ~PuzzleJoiner();
    PuzzleJoiner(const PuzzleJoiner &) = delete;
    PuzzleJoiner &operator=(const PuzzleJoiner &) = delete;

    void addText(QStringView text);
    // The end of the text: the last line, and a grid left open.
    void finish();

    const QList<ListedPuzzle> &puzzles() const;
    qint64 skippedCount() const;
    // The first few skipped lines, and every one that holds a digit.
    const QList<SkippedLine> &namedSkipped() const;
    qint64 unnamedWithDigits() const;  // skipped lines with a digit past that bound
    qint64 filledLines() const;        // lines that are not blank
    qint64 droppedSolutions() const;   // solutions read and dropped
    qint64 lineCount() const;          // lines begun so far
    qint64 currentLine() const;        // the line the next character is on
    qint64 linesWithoutPuzzle() const; // lines since the last puzzle ended
    bool lineTooLong() const;          // set: the rest is not read

private:
    struct State;
    State *d;
};

} // namespace sorabel
