#include "collection/cp932.h"

#include <QtGlobal>

#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace sorabel::cp932 {

namespace {

// QString's code units in the machine's byte order.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *Utf16 = "UTF-16LE";
#else
constexpr const char *Utf16 = "UTF-16BE";
#endif
constexpr const char *CodePage = "CP932";
constexpr char16_t Replacement = 0xFFFD;

// One conversion descriptor per direction and thread, opened on first use.
// One that the system cannot open is tried again at the next use; until
// then the conversion keeps ASCII and replaces everything else.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_to(to), m_from(from) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool open()
    {
        if (!isOpen())
            m_cd = iconv_open(m_to, m_from);
        return isOpen();
    }

    // Converts as much as it can; returns false with errno set where it stopped.
    bool convert(const char *&in, size_t &inLeft, char *&out, size_t &outLeft)
    {
        char *input = const_cast<char *>(in);
        const size_t result = iconv(m_cd, &input, &inLeft, &out, &outLeft);
        in = input;
        return result != size_t(-1);
    }
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    bool isOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    const char *m_to;
    const char *m_from;
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
};

Converter &encoder()
{
    thread_local Converter converter(CodePage, Utf16);
    return converter;
}

Converter &decoder()
{
    thread_local Converter converter(Utf16, CodePage);
    return converter;
}

} // namespace

QString unavailableReason()
{
    if (encoder().open() && decoder().open())
        return QString();
    return QStringLiteral("文字コード（コードページ 932）の変換を、このシステムでは使えません"
                          "（iconv が CP932 を開けません）。");
}

// Code page 932 keeps ASCII as it is, byte for byte (0x5C is "\\" and 0x7E
// "~", as glibc's CP932 maps them; the codec test checks every ASCII byte),
// so a text or bytes of ASCII alone need no conversion.
bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

QByteArray encode(const QString &text)
{
    if (isAscii(QStringView(text)))
        return text.toLatin1();
    // Every character of the code page takes at most two bytes, one for each
    // UTF-16 unit at least; a character outside it takes one ('?').
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    Converter &converter = encoder();
    if (!converter.open()) {
        bytes.clear();
        for (const QChar c : text) {
            if (!c.isLowSurrogate())
                bytes += c.unicode() < 0x80 ? char(c.unicode()) : '?';
        }
        return bytes;
    }
    converter.reset();
    const char *in = reinterpret_cast<const char *>(text.utf16());
    size_t inLeft = size_t(text.size()) * sizeof(char16_t);
    char *out = bytes.data();
    size_t outLeft = size_t(bytes.size());
    while (inLeft > 0 && !converter.convert(in, inLeft, out, outLeft)) {
        if (errno != EILSEQ && errno != EINVAL)
            break; // E2BIG cannot happen, see above
        // A character without a code (or a lone surrogate): one '?' for it.
        const auto *unit = reinterpret_cast<const char16_t *>(in);
        size_t units = 1;
        if (QChar::isHighSurrogate(unit[0]) && inLeft >= 2 * sizeof(char16_t) &&
            QChar::isLowSurrogate(unit[1]))
            units = 2;
        in += units * sizeof(char16_t);
        inLeft -= units * sizeof(char16_t);
        *out++ = '?';
        --outLeft;
        converter.reset();
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

// A cell's field of two bytes, each a space, a digit or a zero byte (read
// as a space, as below): the texts of all of them made once and shared,
// since a record holds 81 of them.
// Every byte's place among the marks, -1 for the other bytes: looked up.
constexpr std::array<signed char, 256> cellIndices = [] {
    std::array<signed char, 256> all{};
    for (int b = 0; b < 256; ++b)
        all[b] = b == ' ' || b == 0 ? 0 : b >= '0' && b <= '9' ? 1 + (b - '0') : -1;
    return all;
}();

inline int cellIndex(char c)
{
    return cellIndices[static_cast<unsigned char>(c)];
}

const QString *sharedCellText(QByteArrayView bytes)
{
    // Raw static text, so that a copy counts no reference.
    static const std::array<char16_t, 2 * 121> chars = [] {
        std::array<char16_t, 2 * 121> all;
        const char marks[] = " 0123456789";
        for (int a = 0; a < 11; ++a) {
            for (int b = 0; b < 11; ++b) {
                all[2 * (a * 11 + b)] = char16_t(marks[a]);
                all[2 * (a * 11 + b) + 1] = char16_t(marks[b]);
            }
        }
        return all;
    }();
    static const std::array<QString, 121> texts = [] {
        std::array<QString, 121> all;
        for (int t = 0; t < 121; ++t)
            all[t] = QString::fromRawData(reinterpret_cast<const QChar *>(chars.data()) + 2 * t, 2);
        return all;
    }();
    if (bytes.size() != 2)
        return nullptr;
    const int first = cellIndex(bytes[0]);
    const int second = cellIndex(bytes[1]);
    return first < 0 || second < 0 ? nullptr : &texts[first * 11 + second];
}

QString decode(QByteArrayView bytes)
{
    if (const QString *shared = sharedCellText(bytes))
        return *shared;
    if (isAscii(bytes)) {
        QString text = QString::fromLatin1(bytes.data(), bytes.size());
        text.replace(QChar(u'\0'), QLatin1Char(' ')); // as below
        return text;
    }
    // Every byte gives at most one UTF-16 unit.
    QString text(bytes.size(), Qt::Uninitialized);
    Converter &converter = decoder();
    if (!converter.open()) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            text[i] = byte == 0 ? QLatin1Char(' ') : byte < 0x80 ? QChar(byte) : QChar(Replacement);
        }
        return text;
    }
    converter.reset();
    const char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char *begin = reinterpret_cast<char *>(text.data());
    char *out = begin;
    size_t outLeft = size_t(text.size()) * sizeof(char16_t);
    auto replace = [&] {
        const char16_t mark = Replacement;
        memcpy(out, &mark, sizeof mark);
        out += sizeof mark;
        outLeft -= sizeof mark;
    };
    while (inLeft > 0 && !converter.convert(in, inLeft, out, outLeft)) {
        if (errno == EILSEQ) {
            // Not a character: replace its first byte and go on after it.
            replace();
            ++in;
            --inLeft;
            converter.reset();
        } else if (errno == EINVAL) {
            // A lead byte at the very end, without its trail.
            replace();
            inLeft = 0;
        } else {
            break; // E2BIG cannot happen: one unit for each byte at most
        }
    }
    text.truncate(qsizetype((out - begin) / sizeof(char16_t)));
    // A zero byte is never text in a record: zeros come from the gaps that
    // writing past the end of a file leaves. Read as spaces, such a record is
    // an empty problem whose fields all read as blank.
    text.replace(QChar(u'\0'), QLatin1Char(' '));
    return text;
}

} // namespace sorabel::cp932
