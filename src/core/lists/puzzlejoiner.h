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
    int skippedCount() const;
    const QList<SkippedLine> &firstSkipped() const; // the first few
    int lineCount() const;                          // lines begun so far
    bool lineTooLong() const;                       // set: the rest is not read

private:
    struct State;
    State *d;
};

} // namespace sorabel
