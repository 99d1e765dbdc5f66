#include "board/puzzletext.h"

#include "board/boardmodel.h"
#include "board/candidates.h"
#include "board/grid.h"
#include "board/puzzletextcommon.h"
#include "seams.h"

namespace sorabel {

QString shownCharacter(QStringView text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return text.mid(at, 2).toString();
    if (!c.isPrint())
        return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QString(c);
}

namespace words {

QString foreignText(const QString &foreign)
{
    return QStringLiteral("「%1」はマスとして読めない文字です。").arg(foreign);
}

QString countText(int cellsFound)
{
    return QStringLiteral("81マスの数字（1～9、空きマスは 0 か . か - か _）が必要ですが、"
                          "見つかったのは%1マスです。")
        .arg(cellsFound);
}

QString rowCountText(int cells)
{
    return QStringLiteral("盤の行には9マスが必要ですが、この行は%1マスです。").arg(cells);
}

QString brokenGridText(int rows, int line, bool empty)
{
    if (line == 0)
        return QStringLiteral("盤が%1行で終わっています（9行が必要です）。").arg(rows);
    return (empty ? QStringLiteral("盤が%1行で途切れています（9行が必要ですが、%2行目が空の"
                                   "行です）。")
                  : QStringLiteral("盤が%1行で途切れています（9行が必要ですが、%2行目は盤の行"
                                   "ではありません）。"))
        .arg(rows)
        .arg(line);
}

QString twoPuzzlesText()
{
    return QStringLiteral("一行に81マスの問題が二つあります（二つ目は解答ではありません）。");
}

QString spacedThenTextText(int cells)
{
    return QStringLiteral("%1マスの後に文字があります。説明を付けられるのは、81マスを"
                          "続けて一行に書いた問題だけです。")
        .arg(cells);
}

} // namespace words

PuzzleReading readPuzzleText(const QString &text)
{
    PuzzleReading reading;
    const PuzzleList list = readPuzzleList(text);
    reading.skippedLines = list.skippedCount;
    for (const ListedPuzzle &puzzle : list.puzzles)
        reading.cellsFound += puzzle.cellsFound;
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
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            reading.message += QStringLiteral("%1行目：").arg(puzzle.faultLine);
        reading.message += puzzle.problem;
    } else {
        // No puzzle at all: what the first line of text holds.
        if (!list.firstSkipped.isEmpty()) {
            const SkippedLine &line = list.firstSkipped.first();
            reading.cellsFound = line.cells;
            if (!line.foreign.isEmpty())
                reading.message += words::foreignText(line.foreign) + QLatin1Char('\n');
        }
        reading.message += words::countText(reading.cellsFound);
    }
    return reading;
}

void applyPuzzle(BoardModel &model, const PuzzleDigits &digits)
{
    UpdateScope scope(model);
    ClearAllCandidates(model);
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
