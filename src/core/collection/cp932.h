// The text encoding of collection files: code page 932, the Japanese system
// code page (Shift_JIS with the NEC and IBM extensions as Windows maps them).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace sorabel::cp932 {

// Why texts cannot be converted on this system (the converter of the
// system library cannot be opened), in the words shown to the user; empty
// when they can. Without it encode and decode keep ASCII and replace the rest.
QString unavailableReason();

// The bytes of a text. A character that the code page cannot represent (an
// emoji, most accented letters) becomes one '?' byte; encoding never fails.
QByteArray encode(const QString &text);
// encode, appended to `out`; ASCII, which the code page keeps as it is on
// every system, is copied without a conversion.
inline void appendEncoded(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            out += encode(text);
            return;
        }
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *to = out.data() + at;
    for (const QChar c : text)
        *to++ = char(c.unicode());
}

// The text of some bytes. A zero byte becomes a space. Other bytes that are
// not text in the code page (a lone lead byte, a lead byte with an invalid
// trail, the unused single bytes) each become U+FFFD; decoding never fails.
QString decode(QByteArrayView bytes);

// True for the first byte of a double-byte character.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace sorabel::cp932
