// The list reader: each line is classified on its own (puzzletext.h says the
// kinds), and a small state machine joins the rows of drawn grids.
#include "board/grid.h"
#include "board/puzzletext.h"
#include "board/puzzletextcommon.h"

namespace sorabel {

namespace {

constexpr int RowCells = 9;
// A field holding this many cells and one or two other characters is a
// one-line puzzle with a stray character, not text.
constexpr int PuzzleLikeCells = 20;
// Lines of text named in the summary, and how much of each.
constexpr int NamedSkips = 3;
constexpr int ShownTextLength = 40;

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 ||
           c == 0x2029;
}

bool isCellChar(char16_t h)
{
    return (h >= u'0' && h <= u'9') || h == u'.' || h == u'-' || h == u'_';
}

bool isGivenDigit(char16_t h)
{
    return h >= u'1' && h <= u'9';
}

bool isDigit(char16_t h)
{
    return h >= u'0' && h <= u'9';
}

// The vertical lines of a drawing, which stand between the cells of a row.
bool isVertical(char16_t c)
{
    return c == u'|' || c == 0x2502 || c == 0x2503 || c == 0x2551 || c == 0x2506 || c == 0x2507 ||
           c == 0x250A || c == 0x250B || c == 0x254E || c == 0x254F;
}

bool isBorderMark(char16_t h)
{
    const bool boxDrawing = h >= 0x2500 && h <= 0x257F;
    return h == u'+' || h == u'=' || h == u'*' || h == u':' || h == u'\'' ||
           (boxDrawing && !isVertical(h));
}

char16_t at(QStringView line, qsizetype i)
{
    return halfWidth(line.at(i).unicode());
}

bool isFieldSeparator(QStringView line, qsizetype i)
{
    const char16_t h = at(line, i);
    return line.at(i).isSpace() || h == u',' || h == u';' || h == u':' || h == u'"' || h == u'\'' ||
           isVertical(h);
}

// What one line is.
enum class Kind {
    Blank,
    Border,
    Row,    // 9 cells
    Puzzle, // 81 cells, with its description
    Small,  // fewer cells than a row, nothing else: a count, or a short row
    Text,
    Bad, // a line that is meant as cells but is neither a row nor a puzzle
};

struct Line
{
    Kind kind = Kind::Text;
    int cells = 0; // the cells it holds, counted as a row's or a puzzle's
    bool onlyCells = false;
    bool rowLike = false;  // text that is a row but for a stray character
    bool drawnRow = false; // and drawn as one: cells apart, one stray character
    PuzzleDigits digits{};
    QString foreign; // its first character that is no cell
    QString description;
    QString difficulty;
    QString problem; // for Bad
};

// A field from `from` to `to` as a run of cells: the count, or -1 when it
// holds anything else. "+" and a digit is one empty cell.
int runCells(QStringView line, qsizetype from, qsizetype to, PuzzleDigits *digits)
{
    int cells = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t h = at(line, i);
        quint8 digit = 0;
        if (h == u'+' && i + 1 < to && isGivenDigit(at(line, i + 1))) {
            ++i;
        } else if (isCellChar(h)) {
            digit = isGivenDigit(h) ? quint8(h - u'0') : 0;
        } else {
            return -1;
        }
        if (digits && cells < CellCount)
            (*digits)[cells] = digit;
        ++cells;
    }
    return cells;
}

bool solved(QStringView line, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (!isGivenDigit(at(line, i)))
            return false;
    }
    return true;
}

// A description's text: no white space, "|", or field separators at its ends.
QString cleaned(QStringView text)
{
    auto trimmable = [](QChar c) {
        const char16_t h = halfWidth(c.unicode());
        return c.isSpace() || isVertical(h) || h == u',' || h == u';' || h == u':' || h == u'"';
    };
    while (!text.isEmpty() && trimmable(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && trimmable(text.back()))
        text.chop(1);
    return text.toString();
}

// What --export writes after the cells: TAB number TAB difficulty, then TAB
// and the description as it stands (kept whole, leading spaces too).
bool readExportTrailer(QStringView rest, Line &line)
{
    qsizetype i = 0;
    if (i >= rest.size() || rest.at(i) != u'\t')
        return false;
    const qsizetype numberStart = ++i;
    while (i < rest.size() && isDigit(rest.at(i).unicode()))
        ++i;
    if (i == numberStart || i >= rest.size() || rest.at(i) != u'\t')
        return false;
    const qsizetype difficultyStart = ++i;
    while (i < rest.size() && isDigit(rest.at(i).unicode()))
        ++i;
    if (i < rest.size() && rest.at(i) != u'\t')
        return false;
    line.difficulty = rest.sliced(difficultyStart, i - difficultyStart).toString();
    line.description = i < rest.size() ? rest.mid(i + 1).toString() : QString();
    return true;
}

struct Field
{
    qsizetype from;
    qsizetype to;
};

QList<Field> fieldsOf(QStringView line)
{
    QList<Field> fields;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isFieldSeparator(line, i))
            ++i;
        const qsizetype from = i;
        while (i < line.size() && !isFieldSeparator(line, i))
            ++i;
        if (i > from)
            fields.append({from, i});
    }
    return fields;
}

// A line with a field of 81 cells in one run: the puzzle, its solution
// dropped, the rest its description. False when no field is one.
bool readOneLinePuzzle(QStringView text, const QList<Field> &fields, Line &line)
{
    QList<qsizetype> runs;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (runCells(text, fields[f].from, fields[f].to, nullptr) == CellCount)
            runs.append(f);
    }
    if (runs.isEmpty())
        return false;
    // The puzzle is the first run that is not a solved grid; the solved ones
    // are solutions.
    qsizetype puzzle = -1;
    for (const qsizetype f : runs) {
        if (solved(text, fields[f].from, fields[f].to))
            continue;
        if (puzzle >= 0) {
            line.kind = Kind::Bad;
            line.cells = CellCount;
            line.problem = words::twoPuzzlesText();
            return true;
        }
        puzzle = f;
    }
    if (puzzle < 0)
        puzzle = runs.first();
    line.kind = Kind::Puzzle;
    line.cells = CellCount;
    runCells(text, fields[puzzle].from, fields[puzzle].to, &line.digits);

    // The text around it, without the solutions.
    QString before;
    QString after;
    qsizetype from = 0;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (!runs.contains(f)) // the puzzle and its solutions
            continue;
        const QStringView piece = text.sliced(from, fields[f].from - from);
        (f <= puzzle ? before : after) += piece;
        from = fields[f].to;
    }
    after += text.mid(from);
    // A line of markup (OpenSudoku's <game data="…"/>) has no description.
    if (!text.trimmed().isEmpty() && text.trimmed().front() == u'<') {
        line.description.clear();
        return true;
    }
    if (cleaned(before).isEmpty()) {
        if (readExportTrailer(after, line))
            return true;
        line.description = cleaned(after);
        return true;
    }
    const QString head = cleaned(before);
    const QString tail = cleaned(after);
    line.description = tail.isEmpty() ? head : head + QLatin1Char(' ') + tail;
    return true;
}

Line classify(QStringView text)
{
    Line line;
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    if (first == text.size()) {
        line.kind = Kind::Blank;
        return line;
    }
    if (at(text, first) == u'#') {
        line.foreign = shownCharacter(text, first);
        return line; // a comment
    }

    int cells = 0;
    int foreignCount = 0;
    bool digit = false;
    bool borderMark = false;
    bool apart = false; // white space or a comma between two cells
    bool cellSeen = false;
    bool gap = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t h = at(text, i);
        if (isCellChar(h)) {
            if (cellSeen && gap)
                apart = true;
            if (cells < CellCount)
                line.digits[cells] = isGivenDigit(h) ? quint8(h - u'0') : 0;
            ++cells;
            digit = digit || isDigit(h);
            cellSeen = true;
            gap = false;
        } else if (text.at(i).isSpace() || h == u',') {
            gap = true;
        } else if (isBorderMark(h)) {
            borderMark = true;
        } else if (!isVertical(h)) {
            if (line.foreign.isEmpty())
                line.foreign = shownCharacter(text, i);
            ++foreignCount;
        }
    }
    line.cells = cells;

    const bool undrawn = line.foreign.isEmpty();
    if (undrawn && !digit && (borderMark || (!apart && cells != RowCells && cells != CellCount))) {
        line.kind = Kind::Border;
        return line;
    }
    const QList<Field> fields = fieldsOf(text);
    if (readOneLinePuzzle(text, fields, line))
        return line;
    if (undrawn && !borderMark) {
        line.onlyCells = true;
        if (cells == RowCells) {
            line.kind = Kind::Row;
        } else if (cells == CellCount) {
            line.kind = Kind::Puzzle;
        } else if (cells < RowCells) {
            line.kind = Kind::Small;
        } else {
            line.kind = Kind::Bad;
            line.problem = words::countText(cells);
        }
        return line;
    }

    // A field that is a puzzle but for one or two stray characters.
    for (const Field &field : fields) {
        int inField = 0;
        int others = 0;
        qsizetype stray = -1;
        for (qsizetype i = field.from; i < field.to; ++i) {
            const bool placed =
                at(text, i) == u'+' && i + 1 < field.to && isGivenDigit(at(text, i + 1));
            if (placed || isCellChar(at(text, i))) {
                i += placed ? 1 : 0;
                ++inField;
            } else {
                ++others;
                if (stray < 0)
                    stray = i;
            }
        }
        if (inField < PuzzleLikeCells || others > 2)
            continue;
        line.kind = Kind::Bad;
        line.cells = inField;
        line.foreign = stray >= 0 ? shownCharacter(text, stray) : QString();
        line.problem = stray >= 0 ? words::foreignText(line.foreign) : words::countText(inField);
        return line;
    }
    // Cells apart by spaces, then text: a description after a puzzle that is
    // not written in one run.
    int leading = 0;
    for (const Field &field : fields) {
        const int run = runCells(text, field.from, field.to, nullptr);
        if (run < 0)
            break;
        leading += run;
    }
    if (leading > RowCells) {
        line.kind = Kind::Bad;
        line.cells = leading;
        line.problem = words::spacedThenTextText(leading);
        return line;
    }
    line.kind = Kind::Text;
    line.rowLike = cells >= 3 && foreignCount <= 2 && cells > 2 * foreignCount && !borderMark;
    line.drawnRow = line.rowLike && apart && foreignCount == 1 && cells >= RowCells - 1 &&
                    cells <= RowCells + 1;
    return line;
}

} // namespace

struct PuzzleListReader::State
{
    int maxLine = 0;
    QList<ListedPuzzle> puzzles;
    int skipped = 0;
    QList<SkippedLine> firstSkipped;
    int lineNumber = 0;
    QString pending;      // the line being received
    bool afterCR = false; // the last piece ended with CR: skip an LF
    bool tooLong = false;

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

void PuzzleListReader::State::startGrid(const Line &line)
{
    inGrid = true;
    gridRows = 0;
    grid = ListedPuzzle();
    grid.firstLine = lineNumber;
    gridDigits.fill(0);
    if (line.kind == Kind::Row)
        addRow(line);
    else
        badRow(line);
}

void PuzzleListReader::State::addRow(const Line &line)
{
    std::copy_n(line.digits.begin(), RowCells, gridDigits.begin() + gridRows * RowCells);
    grid.cellsFound += RowCells;
    if (++gridRows < RowCells)
        return;
    if (grid.problem.isEmpty())
        grid.digits = gridDigits;
    grid.lastLine = lineNumber;
    puzzles.append(grid);
    inGrid = false;
}

void PuzzleListReader::State::badRow(const Line &line)
{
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
    puzzles.append(grid);
    inGrid = false;
}

void PuzzleListReader::State::breakGrid(bool atEnd, bool empty)
{
    if (grid.problem.isEmpty()) {
        grid.faultLine = grid.firstLine;
        grid.problem = words::brokenGridText(gridRows, atEnd ? 0 : lineNumber, empty);
    }
    grid.lastLine = atEnd ? lineNumber : lineNumber - 1;
    puzzles.append(grid);
    inGrid = false;
}

void PuzzleListReader::State::skip(QStringView text, const Line &line)
{
    ++skipped;
    if (firstSkipped.size() >= NamedSkips)
        return;
    QString shown = text.trimmed().toString();
    if (shown.size() > ShownTextLength)
        shown = shown.left(ShownTextLength) + QStringLiteral("…");
    firstSkipped.append({lineNumber, shown, line.cells, line.foreign});
}

void PuzzleListReader::State::take(QStringView text)
{
    ++lineNumber;
    const Line line = classify(text);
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
        ListedPuzzle puzzle;
        puzzle.firstLine = lineNumber;
        puzzle.lastLine = lineNumber;
        puzzle.cellsFound = CellCount;
        puzzle.digits = line.digits;
        puzzle.description = line.description;
        puzzle.difficulty = line.difficulty;
        puzzles.append(puzzle);
        return;
    }
    case Kind::Bad:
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
        skip(text, line);
        return;
    case Kind::Small:
        skip(text, line);
        return;
    }
}

PuzzleListReader::PuzzleListReader(int maxLine) : d(new State)
{
    d->maxLine = maxLine;
}

PuzzleListReader::~PuzzleListReader()
{
    delete d;
}

void PuzzleListReader::addText(QStringView text)
{
    if (d->tooLong)
        return;
    qsizetype start = 0;
    if (d->afterCR && !text.isEmpty() && text.front() == u'\n')
        start = 1;
    d->afterCR = false;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text.at(end).unicode()))
            ++end;
        const qsizetype length = d->pending.size() + (end - start);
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
        if (d->pending.isEmpty()) {
            d->take(text.sliced(start, end - start));
        } else {
            d->pending += text.sliced(start, end - start);
            d->take(d->pending);
            d->pending.clear();
        }
        start = end + 1;
        if (text.at(end) == u'\r') {
            if (start < text.size() && text.at(start) == u'\n')
                ++start;
            else if (start == text.size())
                d->afterCR = true;
        }
    }
}

void PuzzleListReader::finish()
{
    if (d->tooLong)
        return;
    if (!d->pending.isEmpty()) {
        d->take(d->pending);
        d->pending.clear();
    }
    if (d->inGrid)
        d->breakGrid(true);
}

const QList<ListedPuzzle> &PuzzleListReader::puzzles() const
{
    return d->puzzles;
}

int PuzzleListReader::skippedCount() const
{
    return d->skipped;
}

const QList<SkippedLine> &PuzzleListReader::firstSkipped() const
{
    return d->firstSkipped;
}

int PuzzleListReader::lineCount() const
{
    return d->lineNumber + (d->pending.isEmpty() ? 0 : 1);
}

bool PuzzleListReader::lineTooLong() const
{
    return d->tooLong;
}

PuzzleList readPuzzleList(const QString &text)
{
    PuzzleListReader reader;
    reader.addText(text);
    reader.finish();
    return {reader.puzzles(), reader.skippedCount(), reader.firstSkipped()};
}

} // namespace sorabel
