#include "lists/lineclassifier.h"

#include "board/grid.h"
#include "lists/listwords.h"

namespace sorabel::puzzleline {

namespace {

// A field holding this many cells and one or two other characters is a
// one-line puzzle with a stray character, not text.
constexpr int PuzzleLikeCells = 20;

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
// and the description as it stands (kept whole, leading spaces too); for a
// diagonal problem TAB, the diagonal mark and TAB come before it.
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
    QStringView description = i < rest.size() ? rest.mid(i + 1) : QStringView();
    const QStringView mark = diagonalMark();
    if (description.startsWith(mark) && description.mid(mark.size()).startsWith(u'\t')) {
        line.diagonal = true;
        description = description.mid(mark.size() + 1);
    }
    line.description = description.toString();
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
    line.solutions = int(runs.size()) - 1;
    line.kind = Kind::Puzzle;
    line.cells = CellCount;
    runCells(text, fields[puzzle].from, fields[puzzle].to, &line.digits);

    // The text around it, without the solutions.
    QString before;
    QString after;
    qsizetype from = 0;
    for (const qsizetype f : runs) { // the puzzle and its solutions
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

// What a line holds, counted character by character.
struct Census
{
    int cells = 0;
    int foreignCount = 0; // characters that are neither cells nor drawing
    bool digit = false;
    bool borderMark = false;
    bool apart = false; // white space or a comma between two cells
};

Census countCharacters(QStringView text, Line &line)
{
    Census census;
    bool cellSeen = false;
    bool gap = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t h = at(text, i);
        if (isCellChar(h)) {
            if (cellSeen && gap)
                census.apart = true;
            if (census.cells < CellCount)
                line.digits[census.cells] = isGivenDigit(h) ? quint8(h - u'0') : 0;
            ++census.cells;
            census.digit = census.digit || isDigit(h);
            cellSeen = true;
            gap = false;
        } else if (text.at(i).isSpace() || h == u',') {
            gap = true;
        } else if (isBorderMark(h)) {
            census.borderMark = true;
        } else if (!isVertical(h)) {
            if (line.foreign.isEmpty())
                line.foreign = shownCharacter(text, i);
            ++census.foreignCount;
        }
    }
    line.cells = census.cells;
    line.hasDigit = census.digit;
    return census;
}

// A line shaped as a row of a drawn grid: 9 single characters apart by
// spaces, commas or bars ("5 3 * | * 7 * | * * *"), or 9 fields apart by 8
// commas, each a single character or empty, an empty one an empty cell (as
// `sudoku -fcsv` writes ",8,6,2,5,,,,"). A row when each is a cell; a row
// with a stray character, named, when one is not but one is a digit.
bool readDrawnRow(QStringView text, Line &line)
{
    // Where each of its characters is; -1 for an empty field between commas.
    QList<qsizetype> tokens;
    if (text.count(u',') == RowCells - 1) {
        for (const QStringView part : text.split(u',')) {
            const QStringView field = part.trimmed();
            if (field.size() > 1)
                return false;
            tokens.append(field.isEmpty() ? qsizetype(-1) : qsizetype(field.data() - text.data()));
        }
    } else {
        qsizetype i = 0;
        while (i < text.size()) {
            const char16_t h = at(text, i);
            if (text.at(i).isSpace() || h == u',' || isVertical(h)) {
                ++i;
                continue;
            }
            const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const qsizetype next = i + width;
            if (next < text.size() && !text.at(next).isSpace() && at(text, next) != u',' &&
                !isVertical(at(text, next)))
                return false; // a token of more than one character
            if (tokens.size() == RowCells)
                return false;
            tokens.append(i);
            i = next;
        }
    }
    if (tokens.size() != RowCells)
        return false;
    bool digit = false;
    qsizetype stray = -1;
    PuzzleDigits digits{};
    for (int c = 0; c < RowCells; ++c) {
        if (tokens[c] < 0)
            continue;
        const char16_t h = at(text, tokens[c]);
        digit = digit || isDigit(h);
        if (isCellChar(h))
            digits[c] = isGivenDigit(h) ? quint8(h - u'0') : 0;
        else if (stray < 0)
            stray = tokens[c];
    }
    if (stray < 0) {
        line.kind = Kind::Row;
        line.cells = RowCells;
        line.onlyCells = true;
        line.digits = digits;
        return true;
    }
    if (!digit)
        return false;
    line.kind = Kind::Text;
    line.rowLike = true;
    line.drawnRow = true;
    line.foreign = shownCharacter(text, stray);
    return true;
}

// A line of cells and nothing else (white space, commas): a row, a puzzle,
// a few cells, or a bad puzzle of another count.
bool readCellsOnly(const Census &census, Line &line)
{
    if (!line.foreign.isEmpty() || census.borderMark)
        return false;
    line.onlyCells = true;
    if (census.cells == RowCells) {
        line.kind = Kind::Row;
    } else if (census.cells == CellCount) {
        line.kind = Kind::Puzzle;
    } else if (census.cells < RowCells) {
        line.kind = Kind::Small;
    } else {
        line.kind = Kind::Bad;
        line.problem = words::countText(census.cells);
    }
    return true;
}

// A field meant as a one-line puzzle that is not one: 81 characters holding
// digits, a run of PuzzleLikeCells cells or more, or that many cells with
// one or two stray characters. It is a bad puzzle, never text: a puzzle
// whose empty cells are written with another mark ("X", "*") is named, not
// skipped.
bool readDamagedField(QStringView text, const QList<Field> &fields, Line &line)
{
    for (const Field &field : fields) {
        int inField = 0;
        int others = 0;
        int run = 0;
        int longestRun = 0;
        bool digit = false;
        qsizetype stray = -1;
        for (qsizetype i = field.from; i < field.to; ++i) {
            const bool placed =
                at(text, i) == u'+' && i + 1 < field.to && isGivenDigit(at(text, i + 1));
            if (placed || isCellChar(at(text, i))) {
                i += placed ? 1 : 0;
                digit = digit || isDigit(at(text, i));
                ++inField;
                longestRun = qMax(longestRun, ++run);
            } else {
                digit = digit || isDigit(at(text, i));
                ++others;
                run = 0;
                if (stray < 0)
                    stray = i;
            }
        }
        const bool puzzleSized = field.to - field.from == CellCount && digit;
        const bool nearlyCells = inField >= PuzzleLikeCells && others <= 2;
        if (!puzzleSized && longestRun < PuzzleLikeCells && !nearlyCells)
            continue;
        line.kind = Kind::Bad;
        line.cells = inField;
        line.foreign = stray >= 0 ? shownCharacter(text, stray) : QString();
        line.problem = stray >= 0 ? words::foreignText(line.foreign) : words::countText(inField);
        return true;
    }
    return false;
}

// Cells apart by spaces, then text: a description after a puzzle that is
// not written in one run.
bool readSpacedThenText(QStringView text, const QList<Field> &fields, Line &line)
{
    int leading = 0;
    for (const Field &field : fields) {
        const int run = runCells(text, field.from, field.to, nullptr);
        if (run < 0)
            break;
        leading += run;
    }
    if (leading <= RowCells)
        return false;
    line.kind = Kind::Bad;
    line.cells = leading;
    line.problem = words::spacedThenTextText(leading);
    return true;
}

} // namespace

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
    const Census census = countCharacters(text, line);
    if (line.foreign.isEmpty() && !census.digit &&
        (census.borderMark ||
         (!census.apart && census.cells != RowCells && census.cells != CellCount)) &&
        text.count(u',') != RowCells - 1) {
        line.kind = Kind::Border;
        return line;
    }
    const QList<Field> fields = fieldsOf(text);
    if (readOneLinePuzzle(text, fields, line) || readDrawnRow(text, line) ||
        readCellsOnly(census, line) || readDamagedField(text, fields, line) ||
        readSpacedThenText(text, fields, line))
        return line;
    // Text; one that is a row but for a stray character or two is a bad row
    // inside a grid.
    line.kind = Kind::Text;
    line.rowLike = census.cells >= 3 && census.foreignCount <= 2 &&
                   census.cells > 2 * census.foreignCount && !census.borderMark;
    line.drawnRow = line.rowLike && census.apart && census.foreignCount == 1 &&
                    census.cells >= RowCells - 1 && census.cells <= RowCells + 1;
    return line;
}

} // namespace sorabel::puzzleline
