#include "collection/problemrecord.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "collection/cp932.h"

namespace sorabel {

QString fieldText(const QString &text, int width)
{
    // An empty field, as most cells are: spaces shared, not made anew, as
    // raw static text, so that a copy counts no reference.
    static const std::array<char16_t, RecordSize> spaces = [] {
        std::array<char16_t, RecordSize> all;
        all.fill(u' ');
        return all;
    }();
    static const std::array<QString, RecordSize + 1> blanks = [] {
        std::array<QString, RecordSize + 1> all;
        all[0] = QString(0, QLatin1Char(' '));
        for (int w = 1; w <= RecordSize; ++w)
            all[w] = QString::fromRawData(reinterpret_cast<const QChar *>(spaces.data()), w);
        return all;
    }();
    if (text.isEmpty() && width >= 0 && width <= RecordSize)
        return blanks[width];
    if (text.size() == width)
        return text;
    // A high surrogate cut from its low one is left out.
    qsizetype kept = qMin<qsizetype>(text.size(), width);
    if (kept == width && kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    // The text, then spaces up to the width: made at its full size at once.
    QString field(width, QLatin1Char(' '));
    std::copy_n(text.constData(), kept, field.data());
    return field;
}

void appendFieldBytes(QByteArray &out, const QString &text, int width)
{
    const qsizetype start = out.size();
    // ASCII, as nearly every field is, is its own bytes in the code page and
    // holds no lead byte: the field is the text cut at the width, then
    // spaces, written in one go.
    const qsizetype ascii =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; }) -
        text.cbegin();
    if (ascii == text.size()) {
        const qsizetype kept = qMin<qsizetype>(text.size(), width);
        out.resize(start + width);
        char *to = out.data() + start;
        for (qsizetype i = 0; i < kept; ++i)
            to[i] = char(text.at(i).unicode());
        std::memset(to + kept, ' ', size_t(width - kept));
        return;
    }
    cp932::appendEncoded(out, text);
    // The encoder's output is whole characters, so a lead byte always has its
    // trail after it: walk character by character and stop before the first
    // one that does not fit.
    qsizetype kept = 0;
    while (start + kept < out.size()) {
        const int length = cp932::isLeadByte(static_cast<unsigned char>(out[start + kept])) ? 2 : 1;
        if (kept + length > width)
            break;
        kept += length;
    }
    out.resize(start + width);
    std::memset(out.data() + start + kept, ' ', size_t(width - kept));
}

QByteArray fieldBytes(const QString &text, int width)
{
    QByteArray bytes;
    bytes.reserve(width);
    appendFieldBytes(bytes, text, width);
    return bytes;
}

QByteArray recordBytes(const ProblemRecord &record)
{
    QByteArray bytes;
    bytes.reserve(RecordSize);
    appendRecordBytes(bytes, record);
    return bytes;
}

void appendRecordBytes(QByteArray &bytes, const ProblemRecord &record)
{
    [[maybe_unused]] const qsizetype start = bytes.size();
    appendFieldBytes(bytes, record.ProblemNumber, ProblemNumberSpan.width);
    for (const QString &cell : record.Cells)
        appendFieldBytes(bytes, cell, CellFieldWidth);
    appendFieldBytes(bytes, record.DiagonalFlag, DiagonalFlagSpan.width);
    appendFieldBytes(bytes, record.Difficulty, DifficultySpan.width);
    appendFieldBytes(bytes, record.Description, DescriptionSpan.width);
    appendFieldBytes(bytes, record.Filler, FillerSpan.width);
    Q_ASSERT(bytes.size() - start == RecordSize);
}

namespace {

// The text of the bytes of one field that `bytes` reaches.
QString fieldFrom(QByteArrayView bytes, FieldSpan span)
{
    if (bytes.size() <= span.offset)
        return QString();
    return cp932::decode(
        bytes.sliced(span.offset, qMin<qsizetype>(span.width, bytes.size() - span.offset)));
}

} // namespace

ProblemRecord parseRecord(QByteArrayView bytes)
{
    bytes = bytes.first(qMin<qsizetype>(bytes.size(), RecordSize));
    ProblemRecord record;
    record.ProblemNumber = fieldFrom(bytes, ProblemNumberSpan);
    for (int i = 0; i < 81; ++i)
        record.Cells[i] = fieldFrom(bytes, cellSpan(i));
    record.DiagonalFlag = fieldFrom(bytes, DiagonalFlagSpan);
    record.Difficulty = fieldFrom(bytes, DifficultySpan);
    record.Description = fieldFrom(bytes, DescriptionSpan);
    record.Filler = fieldFrom(bytes, FillerSpan);
    return record;
}

bool holdsNothing(const ProblemRecord &record)
{
    auto blank = [](const QString &field) {
        for (const QChar c : field) {
            if (c != QLatin1Char(' ') && c != QChar::ReplacementCharacter)
                return false;
        }
        return true;
    };
    if (!blank(record.ProblemNumber) || !blank(record.DiagonalFlag) || !blank(record.Difficulty) ||
        !blank(record.Description) || !blank(record.Filler))
        return false;
    for (const QString &cell : record.Cells) {
        if (!blank(cell))
            return false;
    }
    return true;
}

} // namespace sorabel
