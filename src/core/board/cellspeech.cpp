/*
 * Puts the board into words: where a cell is, what it holds and what its color means. The meaning
 * of a color depends on which analysis painted last, so colorMeaning() combines the model's
 * painting with its color slots and, for hits, the hit list. cellDescription() adds the visible
 * candidates to that, and unitReading() strings together the contents of a whole unit.
 */
#include "board/cellspeech.h"

#include "board/boardmodel.h"
#include "board/candidates.h"
#include "board/grid.h"
#include "board/readings.h"

#include <QStringList>

namespace sorabel {

namespace {

// Whether the cell stands in HitList: a cell of the judged digit, painted
// ColorHit for being that digit and not for standing twice.
bool isListed(const BoardModel &model, int index)
{
    const QString cellNo = decimalText(index + 1);
    for (const QString &entry : model.hitList()) {
        // An entry "*" ends the search, so cell numbers after it do not count as listed.
        if (entry == QStringLiteral("*"))
            return false;
        if (entry.trimmed() == cellNo)
            return true;
    }
    return false;
}

} // namespace

QString cellPlace(int index)
{
    const int cellNo = index + 1;
    return decimalText(rowOf(cellNo)) + QStringLiteral("行") + decimalText(columnOf(cellNo)) +
           QStringLiteral("列");
}

QString unitName(int unitIndex)
{
    // The diagonals are tested first because the checks below only compare upper bounds, and
    // whatever passes them all is named as a box. The fifth row index, for instance, gives 4 + 1 =
    // 5 and "5行".
    if (unitIndex == MainDiagonalUnit)
        return QStringLiteral("左上からの斜め");
    if (unitIndex == AntiDiagonalUnit)
        return QStringLiteral("右上からの斜め");
    if (unitIndex < columnUnitIndex(1))
        return decimalText(unitIndex - rowUnitIndex(1) + 1) + QStringLiteral("行");
    if (unitIndex < boxUnitIndex(1))
        return decimalText(unitIndex - columnUnitIndex(1) + 1) + QStringLiteral("列");
    return QStringLiteral("ブロック") + decimalText(unitIndex - boxUnitIndex(1) + 1);
}

QString cellContent(const BoardModel &model, int index)
{
    const QString &text = model.cellText(index);
    return IsFilled(text) ? text.trimmed() : QStringLiteral("空");
}

// A locked cell holding 5 in the top left corner gives "5、ヒント、1行1列".
QString cellName(const BoardModel &model, int index)
{
    QString name = cellContent(model, index) + QStringLiteral("、");
    if (model.cell(index).readOnly)
        name += QStringLiteral("ヒント、");
    return name + cellPlace(index);
}

bool isOpenPlace(const BoardModel &model, int index)
{
    if (model.painting() != Painting::Judgement || IsFilled(model.cellText(index)))
        return false;
    const Color color = model.cell(index).color;
    return color != model.colorSlots().ColorArea && color != model.colorSlots().ColorHit;
}

namespace {

QString colorMeaning(const BoardModel &model, int index)
{
    const Color color = model.cell(index).color;
    const Hmodule01 &colors = model.colorSlots();
    switch (model.painting()) {
    case Painting::None:
        return QString();
    case Painting::Judgement:
        // Tested first because an open place is known by lacking both the area and the hit color;
        // the color tests below could not find it.
        if (isOpenPlace(model, index))
            return QStringLiteral("入る");
        [[fallthrough]];
    case Painting::Areas:
    case Painting::Duplicates:
        break;
    }
    // An empty cell cannot be a duplicate, so the hit color says nothing about it.
    if (color == colors.ColorHit && !IsFilled(model.cellText(index)))
        return QString();
    // After a judgement, a filled cell in the hit color is either the judged digit, found in the
    // hit list, or a duplicate. Cell 10 with "10" listed gets no such word; unlisted, it is called
    // "重複".
    if (color == colors.ColorHit &&
        (model.painting() == Painting::Duplicates || !isListed(model, index)))
        return QStringLiteral("重複");
    if (color == colors.ColorArea && model.painting() != Painting::Duplicates)
        return QStringLiteral("領域");
    return QString();
}

} // namespace

// An open place with marks 1, 3 and 7 gives "入る、候補 1 3 7". The result is empty when the color has
// no meaning and no marks show.
QString cellDescription(const BoardModel &model, int index)
{
    QString text = colorMeaning(model, index);
    // The candidates the cell shows (only an empty cell shows them).
    const Candidates marks = model.candidates(index);
    if (model.candidatesShown() && marks != NoCandidates && !IsFilled(model.cellText(index))) {
        if (!text.isEmpty())
            text += QStringLiteral("、");
        text += QStringLiteral("候補 ") + candidateDigitsText(marks);
    }
    return text;
}

QString unitReading(const BoardModel &model, int unitIndex)
{
    QStringList contents;
    // unitCells() yields cell numbers counted from 1, while cellContent() takes an index, hence
    // the conversion.
    for (int cellNo : unitCells(unitIndex))
        contents.append(cellContent(model, CellIndex(cellNo)));
    return unitName(unitIndex) + QStringLiteral("：") + contents.join(QStringLiteral("、"));
}

} // namespace sorabel
