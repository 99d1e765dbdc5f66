/*
 * Builds the Japanese sentences that tell the user why a puzzle does not read, and turns a single
 * character into something that can be shown inside them. The functions keep no state: the caller
 * supplies the counts and line numbers.
 */
#include "lists/listwords.h"

namespace sorabel {

QString shownCharacter(QStringView text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return text.mid(at, 2).toString();
    // Half of a surrogate pair on its own ends up here as well. The code has at least four digits:
    // a tab gives U+0009, and toUpper turns feff into FEFF.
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

QString brokenGridText(int rows, qint64 line, bool empty)
{
    // Tested first: with 0 there is no line to name, and `empty` plays no part.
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

} // namespace sorabel
