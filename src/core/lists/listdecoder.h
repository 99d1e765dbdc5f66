// Decoding the bytes of a list into text, one block after another, in
// blocks of any size.
//
// A byte order mark decides: UTF-8, UTF-16 little- or big-endian. Without
// one the list is read line by line: a line of ASCII reads alike in every
// encoding; the first line that is not ASCII decides, UTF-8 when it is
// UTF-8, code page 932 otherwise (a list made on a Japanese system). Since
// ASCII reads alike in both, nothing read before is read again. Once a line
// has shown UTF-8, a later line that is not UTF-8 is an error, not a reason
// to read the whole list another way. A zero byte is never text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace sorabel {

enum class ListEncoding { Undecided, Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp932 };

class ListDecoder
{
public:
    // Why the bytes stopped being text.
    enum class Fault {
        None,
        NotText,     // not text in the encoding (or a zero byte)
        NotUtf8,     // a line that is not UTF-8 after lines that were
        LineTooLong, // more bytes without a line break than maxLineBytes
        NoConverter, // code page 932, which the system cannot convert
    };

    // A line of more than maxLineBytes bytes (0: no limit) stops the decoding.
    explicit ListDecoder(qsizetype maxLineBytes = 0);

    // Appends the text of the next bytes to `text`; a line or a character
    // that is not complete yet waits for the next bytes. False at the first
    // byte that is not text: `text` then ends where the fault begins.
    bool decode(QByteArrayView bytes, QString &text);
    // The end of the bytes: what waits is decoded; false when it is not text.
    bool finish(QString &text);

    Fault fault() const { return m_fault; }
    ListEncoding encoding() const { return m_encoding; }

private:
    bool decodeLine(QByteArrayView line, QString &text);
    bool decodeWide(QByteArrayView bytes, QString &text);
    bool fail(Fault fault);

    qsizetype m_maxLineBytes;
    ListEncoding m_encoding = ListEncoding::Undecided;
    bool m_started = false; // the byte order mark looked for
    QStringDecoder m_wide;  // for UTF-16
    qint64 m_wideBytes = 0;
    QByteArray m_carry; // bytes of a line not complete yet
    Fault m_fault = Fault::None;
};

// The offset of the first byte of `bytes` that does not begin a complete,
// valid UTF-8 character (an overlong form, a surrogate, a byte cut off at
// the end); -1 when every byte is UTF-8.
qsizetype utf8FaultAt(QByteArrayView bytes);

} // namespace sorabel
