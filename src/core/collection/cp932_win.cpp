#include "collection/cp932.h"

#include <QVarLengthArray>

#include <windows.h>

// Code page 932 through the system's own conversion, the one the files were
// made with. Checked against iconv's table code by code, two rules keep the
// text the same as on other systems: the single bytes 0x80, 0xA0 and
// 0xFD-0xFF, which the system maps to U+0080 and private characters of its
// own (U+F8F0-U+F8F3), are not text either way; and the nine characters that
// other Japanese encodings give for the same codes are written as their code
// page 932 twins, where the system would write '?' (or a look-alike with best
// fit, which stays off: "é" must not become "e").

namespace sorabel::cp932 {

namespace {

constexpr UINT CodePage = 932;
constexpr char16_t Replacement = 0xFFFD;

// The character written in place of one that only other Japanese encodings
// use: the yen sign and overline of JIS X 0201, and JIS X 0208's cent, pound
// and not signs, em dash, double vertical line, minus sign and wave dash.
char16_t twinInCodePage(char16_t unit)
{
    switch (unit) {
    case 0x00A2:
        return 0xFFE0;
    case 0x00A3:
        return 0xFFE1;
    case 0x00A5:
        return u'\\';
    case 0x00AC:
        return 0xFFE2;
    case 0x2014:
        return 0x2015;
    case 0x2016:
        return 0x2225;
    case 0x203E:
        return u'~';
    case 0x2212:
        return 0xFF0D;
    case 0x301C:
        return 0xFF5E;
    default:
        return unit;
    }
}

// Bytes that the system decodes but that are no character of the code page.
bool isUnusedSingleByte(unsigned char byte)
{
    return byte == 0x80 || byte == 0xA0 || byte >= 0xFD;
}

// The characters the system writes as those bytes: no characters of the
// code page either, so they are written as '?' like any other.
bool isSystemPrivate(char16_t unit)
{
    return unit == 0x0080 || (unit >= 0xF8F0 && unit <= 0xF8F3);
}

// The one character of a single- or double-byte code, or nothing.
bool decodeOne(const char *code, int size, wchar_t &unit)
{
    return MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, code, size, &unit, 1) == 1;
}

} // namespace

QString unavailableReason()
{
    // The conversion is part of every Windows: there is nothing to open.
    return QString();
}

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // Runs of characters go to the system at once; each surrogate, paired or
    // not, is a character outside the code page and becomes one '?', as do
    // the system's private characters.
    QVarLengthArray<wchar_t, 256> run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        const int from = int(bytes.size());
        const int room = int(run.size()) * 2;
        bytes.resize(from + room);
        const int written =
            WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, run.constData(), int(run.size()),
                                bytes.data() + from, room, "?", nullptr);
        bytes.truncate(from + qMax(written, 0));
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isSurrogate(unit) || isSystemPrivate(unit)) {
            flush();
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                QChar::isLowSurrogate(text.at(i + 1).unicode()))
                ++i;
            bytes.append('?');
        } else {
            run.append(wchar_t(twinInCodePage(unit)));
        }
    }
    flush();
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(data[i]);
        wchar_t unit = 0;
        if (byte == 0) {
            // A zero byte is never text in a record (see the other side).
            text.append(QLatin1Char(' '));
            ++i;
        } else if (byte < 0x80) {
            text.append(QChar(char16_t(byte)));
            ++i;
        } else if (isLeadByte(byte)) {
            // A lead byte without a valid trail is replaced, and the byte
            // after it read again on its own.
            if (i + 1 < size && decodeOne(data + i, 2, unit)) {
                text.append(QChar(char16_t(unit)));
                i += 2;
            } else {
                text.append(QChar(Replacement));
                ++i;
            }
        } else if (!isUnusedSingleByte(byte) && decodeOne(data + i, 1, unit)) {
            text.append(QChar(char16_t(unit)));
            ++i;
        } else {
            text.append(QChar(Replacement));
            ++i;
        }
    }
    return text;
}

} // namespace sorabel::cp932
