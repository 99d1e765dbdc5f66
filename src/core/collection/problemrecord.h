// ProblemRecord: one problem of a collection file, 255 bytes of fixed-width
// code page 932 text fields, and the conversion between the bytes and the
// record's six texts.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

namespace sorabel {

constexpr int RecordSize = 255;

// Where each field lies in the record's bytes.
struct FieldSpan
{
    int offset;
    int width;
};
constexpr FieldSpan ProblemNumberSpan{0, 5};
constexpr FieldSpan CellsSpan{5, 162}; // 81 fields of 2 bytes, CellNo order
constexpr int CellFieldWidth = 2;
constexpr FieldSpan DiagonalFlagSpan{167, 1};
constexpr FieldSpan DifficultySpan{168, 2};
constexpr FieldSpan DescriptionSpan{170, 50};
constexpr FieldSpan FillerSpan{220, 35};
static_assert(FillerSpan.offset + FillerSpan.width == RecordSize);

constexpr FieldSpan cellSpan(int index) // index = CellIndex
{
    return {CellsSpan.offset + CellFieldWidth * index, CellFieldWidth};
}

// The six fields as texts. A record made from the board holds each field
// exactly as wide in characters as its field is in bytes; a record read from
// a file holds what the bytes decode to, and a field that the read did not
// reach is empty.
struct ProblemRecord
{
    QString ProblemNumber;         // decimal, left-aligned ("7    ")
    std::array<QString, 81> Cells; // Cells[CellIndex]: the cell's text ("5 ", "  ")
    QString DiagonalFlag;          // "1" diagonal mode, "0" not
    QString Difficulty;            // decimal, left-aligned ("3 ")
    QString Description;
    QString Filler; // spaces

    bool operator==(const ProblemRecord &o) const
    {
        return ProblemNumber == o.ProblemNumber && Cells == o.Cells &&
               DiagonalFlag == o.DiagonalFlag && Difficulty == o.Difficulty &&
               Description == o.Description && Filler == o.Filler;
    }
    bool operator!=(const ProblemRecord &o) const { return !(*this == o); }
};

// A text assigned to a field in memory: cut to `width` characters or padded
// on the right with spaces. A surrogate pair is never cut in half.
QString fieldText(const QString &text, int width);

// A field's bytes: the text encoded, cut to `width` bytes and padded with
// spaces. A double-byte character that would straddle the end is dropped
// and a space takes its place.
QByteArray fieldBytes(const QString &text, int width);

// The 255 bytes that store a record.
QByteArray recordBytes(const ProblemRecord &record);
// recordBytes, appended to `bytes` (a long list's records, sized once).
void appendRecordBytes(QByteArray &bytes, const ProblemRecord &record);

// The record that some bytes hold. Fewer than 255 bytes fill the fields they
// reach: a field cut short holds the text of its bytes that are there, and
// the fields beyond stay empty. Bytes past 255 are not looked at.
ProblemRecord parseRecord(QByteArrayView bytes);

// A record that holds nothing: the zero bytes that fill a gap (decoded as
// spaces), or spaces alone, or bytes that are no text.
bool holdsNothing(const ProblemRecord &record);

} // namespace sorabel
