#include "board/quotedtext.h"

namespace sorabel {

QString quotedText(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // The characters kept beside the ellipsis; the beginning takes the odd one.
    const qsizetype kept = qMax<qsizetype>(length - 1, 0);
    qsizetype headEnd = (kept + 1) / 2;
    qsizetype tailStart = text.size() - kept / 2;
    // Keep each surrogate pair whole: drop the half that a cut would leave.
    if (headEnd > 0 && text.at(headEnd - 1).isHighSurrogate())
        --headEnd;
    if (tailStart < text.size() && text.at(tailStart).isLowSurrogate())
        ++tailStart;
    return text.left(headEnd) + QChar(0x2026) + text.mid(tailStart);
}

} // namespace sorabel
