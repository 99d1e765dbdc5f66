#include "lists/listdecoder.h"

#include "collection/cp932.h"
#include "lists/linebreaks.h"

namespace sorabel {

namespace {

constexpr char16_t Replacement = 0xFFFD;

// The line breaks that are one ASCII byte (LF, CR, VT, FF): never part of
// a character in UTF-8 or code page 932.
bool isByteLineBreak(char c)
{
    return uchar(c) < 0x80 && isLineBreak(char16_t(uchar(c)));
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

qsizetype utf8FaultAt(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
        } else {
            return i;
        }
        if (n - i - 1 < more || p[i + 1] < low || p[i + 1] > high)
            return i;
        for (int k = 2; k <= more; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        }
        i += more + 1;
    }
    return -1;
}

ListDecoder::ListDecoder(qsizetype maxLineBytes) : m_maxLineBytes(maxLineBytes) {}

bool ListDecoder::fail(Fault fault)
{
    m_fault = fault;
    return false;
}

bool ListDecoder::decodeWide(QByteArrayView bytes, QString &text)
{
    const qsizetype from = text.size();
    text += m_wide.decode(bytes);
    if (!m_wide.hasError() && !QStringView(text).sliced(from).contains(QChar(0)))
        return true;
    qsizetype cut = from;
    while (cut < text.size() && text.at(cut) != QChar(Replacement) && text.at(cut) != QChar(0))
        ++cut;
    text.truncate(cut);
    return fail(Fault::NotText);
}

bool ListDecoder::decodeLine(QByteArrayView line, QString &text)
{
    if (const qsizetype zero = line.indexOf('\0'); zero >= 0) {
        if (!decodeLine(line.first(zero), text))
            return false;
        return fail(Fault::NotText);
    }
    if (isAscii(line)) {
        text += QLatin1String(line.data(), line.size());
        return true;
    }
    if (m_encoding != ListEncoding::Cp932) {
        const qsizetype fault = utf8FaultAt(line);
        if (fault < 0) {
            text += QString::fromUtf8(line);
            if (m_encoding == ListEncoding::Undecided)
                m_encoding = ListEncoding::Utf8;
            return true;
        }
        if (m_encoding != ListEncoding::Undecided) {
            // A list marked as UTF-8 has bytes that are no text; one that
            // showed UTF-8 has a line in another encoding.
            text += QString::fromUtf8(line.first(fault));
            return fail(m_encoding == ListEncoding::Utf8Bom ? Fault::NotText : Fault::NotUtf8);
        }
        // Only ASCII so far, which code page 932 reads alike: the list is
        // code page 932 from here on, nothing read again.
        if (!cp932::unavailableReason().isEmpty())
            return fail(Fault::NoConverter);
        m_encoding = ListEncoding::Cp932;
    }
    const QString decoded = cp932::decode(line);
    const qsizetype fault = decoded.indexOf(QChar(Replacement));
    if (fault < 0) {
        text += decoded;
        return true;
    }
    text += QStringView(decoded).first(fault);
    return fail(Fault::NotText);
}

bool ListDecoder::decode(QByteArrayView bytes, QString &text)
{
    if (m_fault != Fault::None)
        return false;
    if (!m_started) {
        // The byte order mark may come in pieces: up to three bytes wait.
        m_carry += bytes;
        if (m_carry.size() < 3)
            return true;
        QByteArray head = std::move(m_carry);
        m_carry.clear();
        m_started = true;
        if (head.startsWith("\xEF\xBB\xBF")) {
            m_encoding = ListEncoding::Utf8Bom;
            head.remove(0, 3);
        } else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
            const bool little = head.startsWith("\xFF\xFE");
            m_encoding = little ? ListEncoding::Utf16LE : ListEncoding::Utf16BE;
            m_wide = QStringDecoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            head.remove(0, 2);
        }
        return decode(head, text);
    }
    if (m_encoding == ListEncoding::Utf16LE || m_encoding == ListEncoding::Utf16BE) {
        m_wideBytes += bytes.size();
        return decodeWide(bytes, text);
    }
    // Line by line: LF, CR, VT and FF are never part of a character in
    // UTF-8 or code page 932.
    // A zero byte ends the text where it is, also inside an endless line.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        if (!decode(bytes.first(zero), text))
            return false;
        const QByteArray rest = std::move(m_carry);
        m_carry.clear();
        return decodeLine(rest, text) && fail(Fault::NotText);
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!isByteLineBreak(bytes[i]))
            continue;
        bool decoded;
        if (m_carry.isEmpty()) {
            decoded = decodeLine(bytes.sliced(start, i + 1 - start), text);
        } else {
            m_carry += bytes.sliced(start, i + 1 - start);
            decoded = decodeLine(m_carry, text);
            m_carry.clear();
        }
        if (!decoded)
            return false;
        start = i + 1;
    }
    m_carry += bytes.sliced(start);
    if (m_maxLineBytes > 0 && m_carry.size() > m_maxLineBytes)
        return fail(Fault::LineTooLong);
    return true;
}

bool ListDecoder::finish(QString &text)
{
    if (m_fault != Fault::None)
        return false;
    if (!m_started) {
        m_started = true;
        QByteArray head = std::move(m_carry);
        m_carry.clear();
        if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
            return true; // a mark and nothing after it
        if (!decode(head, text))
            return false;
    }
    if (m_encoding == ListEncoding::Utf16LE || m_encoding == ListEncoding::Utf16BE)
        return m_wideBytes % 2 == 0 || fail(Fault::NotText);
    if (m_carry.isEmpty())
        return true;
    const QByteArray last = std::move(m_carry);
    m_carry.clear();
    return decodeLine(last, text);
}

} // namespace sorabel
