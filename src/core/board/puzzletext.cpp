#include "board/puzzletext.h"

#include "board/boardmodel.h"
#include "board/grid.h"
#include "seams.h"

namespace sorabel {

namespace {

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 ||
           c == 0x2029;
}

// A full-width form (U+FF01..U+FF5E) as its half-width character.
char16_t halfWidth(char16_t c)
{
    return c >= 0xFF01 && c <= 0xFF5E ? char16_t(c - 0xFF01 + 0x21) : c;
}

// What one character of a row line stands for.
enum class Mark { Skip, Given, Empty, Foreign };

Mark markOf(QChar c, quint8 &digit)
{
    if (c.isSpace())
        return Mark::Skip;
    const char16_t h = halfWidth(c.unicode());
    if (h == u'|')
        return Mark::Skip;
    if (h >= u'1' && h <= u'9') {
        digit = quint8(h - u'0');
        return Mark::Given;
    }
    if (h == u'0' || h == u'.' || h == u'-')
        return Mark::Empty;
    return Mark::Foreign;
}

bool isCell(QChar c)
{
    quint8 digit = 0;
    const Mark mark = markOf(c, digit);
    return mark == Mark::Given || mark == Mark::Empty;
}

// The character at `at` as the user sees it: a surrogate pair stays whole, and
// a character that prints nothing is named by its code.
QString shownCharacter(QStringView text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return text.mid(at, 2).toString();
    if (!c.isPrint())
        return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QString(c);
}

QString foreignText(const QString &foreign)
{
    return QStringLiteral("「%1」はマスとして読めない文字です。").arg(foreign);
}

QString countText(int cellsFound)
{
    return QStringLiteral("81マスの数字（1～9、空きマスは 0 か . か -）が必要ですが、"
                          "見つかったのは%1マスです。")
        .arg(cellsFound);
}

// How a line takes part in a puzzle.
enum class LineKind { Cells, Skipped };

// `open` is the number of cells the puzzle being read has so far (0 when
// none is open): a line that completes it is never a border, so a
// description after the 81st cell may hold any character.
LineKind lineKind(QStringView line, int open)
{
    qsizetype first = 0;
    while (first < line.size() && line.at(first).isSpace())
        ++first;
    if (first == line.size())
        return LineKind::Cells;
    const char16_t lead = halfWidth(line.at(first).unicode());
    if (lead == u'#')
        return LineKind::Skipped;
    const QStringView trimmed = line.trimmed();
    if (lead == u'[' && halfWidth(trimmed.back().unicode()) == u']')
        return LineKind::Skipped;

    int cells = 0;
    bool plus = false;
    bool corner = false; // ":" or "'"
    bool dash = false;
    bool drawnOnly = true;
    for (const QChar c : line) {
        const char16_t h = halfWidth(c.unicode());
        if (h == u'+') {
            // A line holding "+" is a border, unless the cells before it
            // complete the puzzle being read.
            if (!plus && open + cells < CellCount)
                return LineKind::Skipped;
            plus = true;
        }
        if (plus || c.isSpace())
            continue;
        if (h == u'-' || h == u'.') {
            dash = dash || h == u'-';
            ++cells;
        } else if (h == u':' || h == u'\'') {
            corner = true;
        } else if (h != u'|') {
            drawnOnly = false;
            if (isCell(c))
                ++cells;
        }
    }
    if (plus || !drawnOnly)
        return LineKind::Cells;
    if (corner || (dash && cells != 9 && cells != CellCount))
        return LineKind::Skipped;
    return LineKind::Cells;
}

// The description after the 81st cell, or what makes the puzzle bad.
void finishPuzzle(ListedPuzzle &puzzle, QStringView rest)
{
    qsizetype at = 0;
    while (at < rest.size() && halfWidth(rest.at(at).unicode()) == u'|')
        ++at;
    if (at == rest.size() || rest.at(at).isSpace()) {
        QStringView description = rest.mid(at);
        auto trimmable = [](QChar c) { return c.isSpace() || halfWidth(c.unicode()) == u'|'; };
        while (!description.isEmpty() && trimmable(description.front()))
            description = description.mid(1);
        while (!description.isEmpty() && trimmable(description.back()))
            description.chop(1);
        puzzle.description = description.toString();
        return;
    }
    if (isCell(rest.at(at))) {
        puzzle.extra = shownCharacter(rest, at);
        for (; at < rest.size(); ++at)
            puzzle.cellsFound += isCell(rest.at(at)) ? 1 : 0;
        return;
    }
    if (puzzle.foreign.isEmpty())
        puzzle.foreign = shownCharacter(rest, at);
}

void judge(ListedPuzzle &puzzle, const PuzzleDigits &digits)
{
    if (puzzle.cellsFound == CellCount && puzzle.foreign.isEmpty() && puzzle.extra.isEmpty()) {
        puzzle.digits = digits;
        return;
    }
    if (!puzzle.foreign.isEmpty())
        puzzle.problem = foreignText(puzzle.foreign);
    if (!puzzle.extra.isEmpty())
        puzzle.problem += QStringLiteral("マスが多すぎます（81マス目のすぐ後に「%1」があります）。")
                              .arg(puzzle.extra);
    else if (puzzle.cellsFound != CellCount)
        puzzle.problem += countText(puzzle.cellsFound);
}

} // namespace

QList<ListedPuzzle> readPuzzleList(const QString &text)
{
    QList<ListedPuzzle> list;
    ListedPuzzle puzzle;
    PuzzleDigits digits{};
    bool open = false;
    int lineNumber = 0;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && !isLineBreak(text.at(lineEnd).unicode()))
            ++lineEnd;
        const QStringView line = QStringView(text).sliced(lineStart, lineEnd - lineStart);
        ++lineNumber;
        // CR LF ends one line.
        lineStart = lineEnd + 1;
        if (lineEnd + 1 < text.size() && text.at(lineEnd) == u'\r' && text.at(lineEnd + 1) == u'\n')
            ++lineStart;
        if (lineKind(line, open ? puzzle.cellsFound : 0) == LineKind::Skipped)
            continue;
        for (qsizetype at = 0; at < line.size(); ++at) {
            quint8 digit = 0;
            const Mark mark = markOf(line.at(at), digit);
            if (mark == Mark::Skip)
                continue;
            if (!open) {
                puzzle = ListedPuzzle();
                puzzle.firstLine = lineNumber;
                digits.fill(0);
                open = true;
            }
            if (mark == Mark::Foreign) {
                if (puzzle.foreign.isEmpty())
                    puzzle.foreign = shownCharacter(line, at);
                continue;
            }
            digits[puzzle.cellsFound++] = digit;
            if (puzzle.cellsFound == CellCount) {
                finishPuzzle(puzzle, line.mid(at + 1));
                judge(puzzle, digits);
                list.append(puzzle);
                open = false;
                break;
            }
        }
    }
    if (open) {
        judge(puzzle, digits);
        list.append(puzzle);
    }
    return list;
}

PuzzleReading readPuzzleText(const QString &text)
{
    PuzzleReading reading;
    const QList<ListedPuzzle> list = readPuzzleList(text);
    QString foreign;
    for (const ListedPuzzle &puzzle : list) {
        reading.cellsFound += puzzle.cellsFound;
        if (foreign.isEmpty())
            foreign = puzzle.foreign;
    }
    if (list.size() == 1 && list.first().digits) {
        reading.digits = list.first().digits;
        return reading;
    }
    reading.message = QStringLiteral("クリップボードの内容を問題として読み込めません。\n");
    if (!foreign.isEmpty())
        reading.message += foreignText(foreign);
    // Enough cells but a stray character: the character is the whole story.
    if (reading.cellsFound != CellCount || foreign.isEmpty()) {
        if (!foreign.isEmpty())
            reading.message += QLatin1Char('\n');
        reading.message += countText(reading.cellsFound);
    }
    return reading;
}

void applyPuzzle(BoardModel &model, const PuzzleDigits &digits)
{
    UpdateScope scope(model);
    for (int i = 0; i < CellCount; ++i) {
        const bool given = digits[i] >= 1 && digits[i] <= 9;
        model.setCellText(i,
                          given ? QString(QChar(u'0' + digits[i])) + QLatin1Char(' ') : QString());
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
        const std::optional<qint16> floor = model.cellNumber(i).floor;
        if (floor && *floor >= 1 && *floor <= 9)
            line[i] = QChar(u'0' + *floor);
    }
    return line;
}

} // namespace sorabel
