/*
 * Turns decoded text, arriving in pieces of any size, into a list of puzzles. addText cuts the
 * pieces into lines and keeps an unfinished one for the next call; take classifies each complete
 * line and adds it to the open grid, starts a grid, stores a one-line puzzle or a bad one, or
 * skips it. A grid stays open across lines and calls until its ninth row or a line that breaks it.
 * finish must follow the last addText, or a last line without a break and an open grid are lost.
 */
#include "lists/puzzlejoiner.h"

#include "board/grid.h"
#include "lists/linebreaks.h"
#include "lists/lineclassifier.h"
#include "lists/listwords.h"

#include <utility>

namespace sorabel {

namespace {

using namespace puzzleline;

// Lines of text named in the summary: the first few, and every one that
// holds a digit (a damaged puzzle is never skipped without a word), up to a
// bound that no real list reaches; and how much of each.
constexpr int NamedSkips = 3;
constexpr int MostNamedSkips = 1000;
constexpr int ShownTextLength = 40;

} // namespace

// The grid fields below mean something only while inGrid is true; gridRows is then 1 to 8 between
// lines, since startGrid adds the first row at once.
struct PuzzleJoiner::State
{
    int maxLine = 0;
    QList<ListedPuzzle> puzzles;
    qint64 skipped = 0;
    qint64 skippedWithDigits = 0;
    qint64 filledLines = 0;
    qint64 namedWithDigits = 0;
    QList<SkippedLine> namedSkipped;
    qint64 lineNumber = 0;
    QString pending;      // the line being received
    bool afterCR = false; // the last piece ended with CR: skip an LF
    bool tooLong = false;

    qint64 solutions = 0;      // solutions dropped
    // Stays set over blank, border and skipped lines, until the next puzzle, grid or bad line uses
    // it up.
    bool solutionNext = false; // after a "[Solution]" header
    bool gridIsSolution = false;

    bool inGrid = false;
    int gridRows = 0;
    ListedPuzzle grid;
    PuzzleDigits gridDigits{};

    void take(QStringView text);
    void startGrid(const Line &line);
    void addRow(const Line &line);
    void badRow(const Line &line);
    void breakGrid(bool atEnd, bool empty = false);
    void skip(QStringView text, const Line &line);
};

void PuzzleJoiner::State::startGrid(const Line &line)
{
    inGrid = true;
    gridRows = 0;
    grid = ListedPuzzle();
    grid.firstLine = lineNumber;
    gridDigits.fill(0);
    gridIsSolution = solutionNext;
    solutionNext = false;
    if (line.kind == Kind::Row)
        addRow(line);
    else
        badRow(line);
}

void PuzzleJoiner::State::addRow(const Line &line)
{
    // Rows are stored one after another: with gridRows 2, the third row fills digits 18 to 26.
    std::copy_n(line.digits.begin(), RowCells, gridDigits.begin() + gridRows * RowCells);
    grid.cellsFound += RowCells;
    // RowCells serves as the number of rows too, the board being square.
    if (++gridRows < RowCells)
        return;
    inGrid = false;
    // Only a solution grid that reads is dropped; one with a bad row is stored below with its
    // problem, like any other grid.
    if (grid.problem.isEmpty() && gridIsSolution) {
        ++solutions; // the solution of the puzzle before it
        return;
    }
    if (grid.problem.isEmpty())
        grid.digits = gridDigits;
    grid.lastLine = lineNumber;
    puzzles.append(grid);
}

void PuzzleJoiner::State::badRow(const Line &line)
{
    // The first fault is the one reported; later bad rows only add their cells. A bad row still
    // counts as one of the nine, so the lines after the grid are not taken for its rows.
    if (grid.problem.isEmpty()) {
        grid.faultLine = lineNumber;
        grid.foreign = line.foreign;
        grid.problem = line.foreign.isEmpty() ? words::rowCountText(line.cells)
                                              : words::foreignText(line.foreign);
    }
    grid.cellsFound += line.cells;
    if (++gridRows < RowCells)
        return;
    grid.lastLine = lineNumber;
    // Stored without digits, which is how a reader of the list recognises a puzzle that does not
    // read.
    puzzles.append(grid);
    inGrid = false;
}

void PuzzleJoiner::State::breakGrid(bool atEnd, bool empty)
{
    if (grid.problem.isEmpty()) {
        // The fault is placed at the grid's start, while the message names the line that broke it.
        grid.faultLine = grid.firstLine;
        grid.problem = words::brokenGridText(gridRows, atEnd ? 0 : lineNumber, empty);
    }
    grid.lastLine = atEnd ? lineNumber : lineNumber - 1;
    puzzles.append(grid);
    inGrid = false;
}

void PuzzleJoiner::State::skip(QStringView text, const Line &line)
{
    ++skipped;
    if (line.hasDigit)
        ++skippedWithDigits;
    // The first three skipped lines are named whatever they hold, later ones only with a digit,
    // and none beyond 1000.
    if (namedSkipped.size() >= MostNamedSkips ||
        (namedSkipped.size() >= NamedSkips && !line.hasDigit))
        return;
    if (line.hasDigit)
        ++namedWithDigits;
    QString shown = text.trimmed().toString();
    if (shown.size() > ShownTextLength)
        shown = shown.left(ShownTextLength) + QStringLiteral("…");
    namedSkipped.append({lineNumber, shown, line.cells, line.foreign});
}

void PuzzleJoiner::State::take(QStringView text)
{
    // Counted before anything else, so that the line's own number, from 1, is in lineNumber for
    // the code below.
    ++lineNumber;
    // A byte order mark where two lists were joined: not part of the line.
    if (!text.isEmpty() && text.front() == QChar(0xFEFF))
        text = text.mid(1);
    const Line line = classify(text);
    if (line.kind != Kind::Blank)
        ++filledLines;
    solutions += line.solutions;
    // A case that returns has used the line for the grid. A case that breaks has closed the grid,
    // and the same line is then handled below as if no grid had been open: a one-line puzzle after
    // four rows gives a broken grid and a puzzle.
    if (inGrid) {
        switch (line.kind) {
        case Kind::Border:
            return;
        case Kind::Row:
            addRow(line);
            return;
        case Kind::Small:
            badRow(line);
            return;
        case Kind::Bad:
            // Up to 17 cells pass for one row with a wrong count; from 18 on the line is a bad
            // puzzle of its own and ends the grid.
            if (line.onlyCells && line.cells < 2 * RowCells) {
                badRow(line);
                return;
            }
            breakGrid(false);
            break;
        case Kind::Text:
            if (line.rowLike) {
                badRow(line);
                return;
            }
            breakGrid(false);
            break;
        case Kind::Blank:
            breakGrid(false, true);
            break;
        case Kind::Puzzle:
            breakGrid(false);
            break;
        }
    }
    switch (line.kind) {
    case Kind::Blank:
    case Kind::Border:
        return;
    case Kind::Row:
        startGrid(line);
        return;
    case Kind::Puzzle: {
        // Clears the flag while reading it, so one header drops one solution and the next puzzle
        // is kept.
        if (std::exchange(solutionNext, false)) {
            ++solutions;
            return;
        }
        ListedPuzzle puzzle;
        puzzle.firstLine = lineNumber;
        puzzle.lastLine = lineNumber;
        puzzle.cellsFound = CellCount;
        puzzle.digits = line.digits;
        puzzle.description = line.description;
        puzzle.difficulty = line.difficulty;
        puzzle.diagonal = line.diagonal;
        puzzles.append(puzzle);
        return;
    }
    case Kind::Bad:
        solutionNext = false;
        // A line of a few cells too many is the first row of a grid.
        if (line.onlyCells && line.cells < 2 * RowCells) {
            startGrid(line);
            return;
        }
        {
            ListedPuzzle puzzle;
            puzzle.firstLine = lineNumber;
            puzzle.lastLine = lineNumber;
            puzzle.faultLine = lineNumber;
            puzzle.cellsFound = line.cells;
            puzzle.foreign = line.foreign;
            puzzle.problem = line.problem;
            puzzles.append(puzzle);
        }
        return;
    case Kind::Text:
        // A drawn row with a stray character is a grid's first row.
        if (line.drawnRow) {
            startGrid(line);
            return;
        }
        // A .sdk file's header of the solution that follows its puzzle.
        if (text.trimmed().compare(u"[Solution]", Qt::CaseInsensitive) == 0)
            solutionNext = true;
        skip(text, line);
        return;
    case Kind::Small:
        skip(text, line);
        return;
    }
}

PuzzleJoiner::PuzzleJoiner(int maxLine) : d(new State)
{
    d->maxLine = maxLine;
}

PuzzleJoiner::~PuzzleJoiner()
{
    delete d;
}

void PuzzleJoiner::addText(QStringView text)
{
    if (d->tooLong)
        return;
    qsizetype start = 0;
    if (text.isEmpty())
        return; // an empty piece keeps a CR's LF awaited
    if (d->afterCR && text.front() == u'\n')
        start = 1;
    d->afterCR = false;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text.at(end).unicode()))
            ++end;
        const qsizetype length = d->pending.size() + (end - start);
        // Checked before the text is kept, so pending never grows past the limit however small the
        // pieces are. With a limit of 4096, a line of 4096 characters passes and 4097 stops the
        // reading for good.
        if (d->maxLine > 0 && length > d->maxLine) {
            d->tooLong = true;
            ++d->lineNumber; // the line that is too long
            d->pending.clear();
            return;
        }
        if (end == text.size()) {
            d->pending += text.sliced(start);
            return;
        }
        // A line that lies whole in this piece is classified in place, without a copy.
        if (d->pending.isEmpty()) {
            d->take(text.sliced(start, end - start));
        } else {
            d->pending += text.sliced(start, end - start);
            // take works on a view of pending, so pending may be cleared only afterwards.
            d->take(d->pending);
            d->pending.clear();
        }
        start = end + 1;
        // CR LF is one break. When the piece ends at the CR, the LF can only come with the next
        // piece, and afterCR makes that call skip it; otherwise it would count as a blank line and
        // break an open grid.
        if (text.at(end) == u'\r') {
            if (start < text.size() && text.at(start) == u'\n')
                ++start;
            else if (start == text.size())
                d->afterCR = true;
        }
    }
}

void PuzzleJoiner::finish()
{
    if (d->tooLong)
        return;
    // The last line goes first: it may be the ninth row that completes the grid, which would
    // otherwise be reported as broken.
    if (!d->pending.isEmpty()) {
        d->take(d->pending);
        d->pending.clear();
    }
    if (d->inGrid)
        d->breakGrid(true);
}

const QList<ListedPuzzle> &PuzzleJoiner::puzzles() const
{
    return d->puzzles;
}

qint64 PuzzleJoiner::skippedCount() const
{
    return d->skipped;
}

const QList<SkippedLine> &PuzzleJoiner::namedSkipped() const
{
    return d->namedSkipped;
}

qint64 PuzzleJoiner::droppedSolutions() const
{
    return d->solutions;
}

qint64 PuzzleJoiner::filledLines() const
{
    return d->filledLines;
}

qint64 PuzzleJoiner::unnamedWithDigits() const
{
    return d->skippedWithDigits - d->namedWithDigits;
}

qint64 PuzzleJoiner::lineCount() const
{
    // Counts a line begun but not ended; currentLine instead gives the line the next character
    // belongs to. After five complete lines and nothing pending, this is 5 and currentLine is 6.
    return d->lineNumber + (d->pending.isEmpty() ? 0 : 1);
}

qint64 PuzzleJoiner::currentLine() const
{
    return d->lineNumber + 1;
}

qint64 PuzzleJoiner::linesWithoutPuzzle() const
{
    // Puzzles are appended in line order, so the last one ends furthest down. Rows of an open grid
    // and dropped solutions count as lines without a puzzle.
    const qint64 last = d->puzzles.isEmpty() ? 0 : d->puzzles.last().lastLine;
    return d->lineNumber - last;
}

bool PuzzleJoiner::lineTooLong() const
{
    return d->tooLong;
}

} // namespace sorabel
