// Decoding the bytes of a list into text, one block after another: UTF-8,
// UTF-8 or UTF-16 with a byte order mark, or code page 932.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace sorabel {

enum class ListEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp932 };

// The encoding the first block of a list shows: its byte order mark, else
// UTF-8 when the block is UTF-8, else code page 932. `bomSize` is set to the
// bytes of the mark.
ListEncoding encodingOf(QByteArrayView head, qsizetype &bomSize);

// Bytes in, text out, one block after another.
class ListDecoder
{
public:
    explicit ListDecoder(ListEncoding encoding);

    // The text of the next block; false when the bytes are not text in the
    // encoding (or hold a zero byte, which no text has).
    bool decode(QByteArrayView bytes, QString &text);

    // The end: a character left unfinished is no text.
    bool finish() const { return m_carry.isEmpty(); }

private:
    ListEncoding m_encoding;
    QStringDecoder m_decoder;
    QByteArray m_carry;
};

} // namespace sorabel
