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

// The character at `at` as the user sees it: a surrogate pair stays whole, and
// a character that prints nothing is named by its code.
QString shownCharacter(const QString &text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return text.mid(at, 2);
    if (!c.isPrint())
        return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QString(c);
}

QString notAPuzzle(int cellsFound, const QString &foreign)
{
    QString message = QStringLiteral("クリップボードの内容を問題として読み込めません。\n");
    if (!foreign.isEmpty())
        message += QStringLiteral("「%1」はマスとして読めない文字です。\n").arg(foreign);
    message += QStringLiteral("81マスの数字（1～9、空きマスは 0 か . か -）が必要ですが、"
                              "見つかったのは%1マスです。")
                   .arg(cellsFound);
    return message;
}

} // namespace

PuzzleReading readPuzzleText(const QString &text)
{
    PuzzleReading reading;
    PuzzleDigits digits{};
    QString foreign;
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = lineStart;
        bool border = false;
        while (lineEnd < text.size() && !isLineBreak(text.at(lineEnd).unicode())) {
            border = border || halfWidth(text.at(lineEnd).unicode()) == u'+';
            ++lineEnd;
        }
        for (qsizetype at = lineStart; !border && at < lineEnd; ++at) {
            quint8 digit = 0;
            switch (markOf(text.at(at), digit)) {
            case Mark::Skip:
                break;
            case Mark::Given:
            case Mark::Empty:
                if (reading.cellsFound < CellCount)
                    digits[reading.cellsFound] = digit;
                ++reading.cellsFound;
                break;
            case Mark::Foreign:
                if (foreign.isEmpty())
                    foreign = shownCharacter(text, at);
                break;
            }
        }
        lineStart = lineEnd + 1;
    }
    if (reading.cellsFound == CellCount && foreign.isEmpty())
        reading.digits = digits;
    else
        reading.message = notAPuzzle(reading.cellsFound, foreign);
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
