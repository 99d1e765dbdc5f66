#include "board/readings.h"

#include <string>

#include <QByteArray>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#if !defined(_WIN32)
#include <locale.h>
#endif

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
std::string normalizedNumber(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text.at(begin)))
        ++begin;
    while (end > begin && isSpace(text.at(end - 1)))
        --end;
    // Short numbers, as cells hold, stay in the string's own buffer.
    std::string out;
    out.reserve(size_t(end - begin));
    for (qsizetype i = begin; i < end; ++i) {
        const char c = asciiOf(text.at(i));
        if (c == 0)
            return {};
        out.push_back(c);
    }

    size_t i = 0;
    const size_t n = out.size();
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

// strtod with the C locale's decimal point, whatever locale the process runs
// in (a window program takes the user's, where the point may be a comma).
double strtodInCLocale(const char *text)
{
#if defined(_WIN32)
    static const _locale_t c = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(text, nullptr, c);
#else
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return strtod_l(text, nullptr, c);
#endif
}

} // namespace

bool IsNumberText(const QString &text)
{
    return !normalizedNumber(text).empty();
}

// Digits alone between spaces, as a cell or a field holds them ("5 "), are
// a whole number that a double holds exactly: the value that the number
// grammar and strtod give, read without them. Nothing otherwise.
static std::optional<double> digitsValue(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text.at(begin)))
        ++begin;
    while (end > begin && isSpace(text.at(end - 1)))
        --end;
    if (end == begin || end - begin > 15)
        return std::nullopt;
    double whole = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        whole = whole * 10 + (c - u'0');
    }
    return whole;
}

std::optional<double> NumberValue(const QString &text)
{
    if (const std::optional<double> whole = digitsValue(text))
        return whole;
    const std::string ascii = normalizedNumber(text);
    if (ascii.empty())
        return std::nullopt;
    // The converter says which way a number beyond the range of a double fell
    // out: above it, strtod gives ±HUGE_VAL, which is ±infinity; below the
    // smallest double, a zero of the number's sign. That zero becomes the
    // smallest double of the same sign, so that a number that is not zero
    // never reads as zero (1e-400 is positive, -1e-999 floors to -1).
    static_assert(std::numeric_limits<double>::is_iec559, "HUGE_VAL is infinity");
    errno = 0;
    double value = strtodInCLocale(ascii.c_str());
    if (errno == ERANGE && value == 0.0)
        value = std::copysign(std::numeric_limits<double>::denorm_min(), value);
    return value;
}

std::optional<double> FloorValue(const QString &text)
{
    const auto value = NumberValue(text);
    if (!value)
        return std::nullopt;
    return std::floor(*value);
}

double roundedValue(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<double> RoundValue(const QString &text)
{
    const auto value = NumberValue(text);
    if (!value)
        return std::nullopt;
    return roundedValue(*value);
}

QString decimalText(qint64 value)
{
    return QString::number(value);
}

} // namespace sorabel
