#include "board/readings.h"

#include <QByteArray>
#include <cmath>
#include <limits>

namespace sorabel {

namespace {

constexpr char16_t IdeographicSpace = 0x3000;

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c.unicode() == IdeographicSpace;
}

// Maps the full-width forms of the characters a number may use to ASCII;
// returns 0 for anything else outside ASCII.
char asciiOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return static_cast<char>(u);
    if (u >= 0xFF10 && u <= 0xFF19) // ０..９
        return static_cast<char>('0' + (u - 0xFF10));
    switch (u) {
    case 0xFF0B:
        return '+'; // ＋
    case 0xFF0D:
        return '-'; // －
    case 0xFF0E:
        return '.'; // ．
    case 0xFF25:
        return 'E'; // Ｅ
    case 0xFF45:
        return 'e'; // ｅ
    default:
        return 0;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number text in plain ASCII without the surrounding spaces, or an empty
// array when the text does not follow the number grammar.
QByteArray normalizedNumber(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text.at(begin)))
        ++begin;
    while (end > begin && isSpace(text.at(end - 1)))
        --end;
    QByteArray out;
    out.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        const char c = asciiOf(text.at(i));
        if (c == 0)
            return {};
        out.append(c);
    }

    qsizetype i = 0;
    const qsizetype n = out.size();
    if (i < n && (out[i] == '+' || out[i] == '-'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(out[i]))
            ++digits;
        else if (out[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return {};
    if (i < n && (out[i] == 'e' || out[i] == 'E')) {
        ++i;
        if (i < n && (out[i] == '+' || out[i] == '-'))
            ++i;
        int expDigits = 0;
        for (; i < n && isDigit(out[i]); ++i)
            ++expDigits;
        if (expDigits == 0)
            return {};
    }
    if (i != n)
        return {};
    return out;
}

} // namespace

bool IsFilled(const QString &text)
{
    return !text.isEmpty() && text != BlankMark;
}

bool IsNumberText(const QString &text)
{
    return !normalizedNumber(text).isEmpty();
}

std::optional<double> NumberValue(const QString &text)
{
    QByteArray ascii = normalizedNumber(text);
    if (ascii.isEmpty())
        return std::nullopt;
    // strtod-style parsers differ on "5." and ".5"; pad them to plain forms.
    qsizetype mantissaEnd = ascii.indexOf('e');
    if (mantissaEnd < 0)
        mantissaEnd = ascii.indexOf('E');
    if (mantissaEnd < 0)
        mantissaEnd = ascii.size();
    if (mantissaEnd > 0 && ascii[mantissaEnd - 1] == '.')
        ascii.insert(mantissaEnd, '0');
    const qsizetype point = ascii.indexOf('.');
    if (point >= 0 && (point == 0 || !isDigit(ascii[point - 1])))
        ascii.insert(point, '0');
    bool ok = false;
    double value = ascii.toDouble(&ok);
    if (!ok) {
        // Out of the double range: QByteArray reports failure but the text is
        // still a number text. Saturate so that it reads as a huge value.
        const bool negative = ascii.startsWith('-');
        const qsizetype e = ascii.indexOf('e') >= 0 ? ascii.indexOf('e') : ascii.indexOf('E');
        const bool tiny = e >= 0 && ascii.mid(e + 1).startsWith('-');
        if (tiny)
            value = 0.0;
        else
            value = std::numeric_limits<double>::infinity();
        if (negative)
            value = -value;
    }
    return value;
}

std::optional<double> FloorValue(const QString &text)
{
    const auto value = NumberValue(text);
    if (!value)
        return std::nullopt;
    return std::floor(*value);
}

std::optional<double> RoundValue(const QString &text)
{
    const auto value = NumberValue(text);
    if (!value)
        return std::nullopt;
    const double lower = std::floor(*value);
    const double diff = *value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<qint16> fitInt16(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    if (*value < std::numeric_limits<qint16>::min() || *value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(*value);
}

QString decimalText(qint64 value)
{
    return QString::number(value);
}

} // namespace sorabel
