#include "collection/boardrecord.h"

#include "board/boardmodel.h"
#include "board/candidates.h"
#include "board/grid.h"
#include "board/readings.h"

#include <cmath>

namespace sorabel {

namespace {

// The decimal text of a whole number of any size ("12", "-3").
QString integerText(double value)
{
    if (std::fabs(value) < 1e18)
        return decimalText(static_cast<qint64>(value));
    return QString::number(value, 'f', 0);
}

} // namespace

std::optional<ProblemRecord> RecordFromBoard(const BoardModel &model, const QString &numberText)
{
    const std::optional<double> number = FloorValue(numberText);
    if (!number || !(*number >= 1 && *number <= MaxProblemNumber))
        return std::nullopt;
    const QString &difficultyText = model.text(Field::TB_NUN);
    QString difficulty = QStringLiteral("3");
    if (IsFilled(difficultyText)) {
        const std::optional<double> value = FloorValue(difficultyText);
        if (!value || !std::isfinite(*value))
            return std::nullopt;
        difficulty = integerText(*value);
    }

    ProblemRecord record;
    record.ProblemNumber = fieldText(integerText(*number), ProblemNumberSpan.width);
    for (int i = 0; i < CellCount; ++i)
        record.Cells[i] = fieldText(model.cellText(i), CellFieldWidth);
    record.DiagonalFlag = model.diagonalMode() ? QStringLiteral("1") : QStringLiteral("0");
    record.Difficulty = fieldText(difficulty, DifficultySpan.width);
    record.Description = fieldText(model.text(Field::txtMondaiMemo), DescriptionSpan.width);
    record.Filler = fieldText(QString(), FillerSpan.width);
    return record;
}

int recordNumber(const ProblemRecord &record)
{
    return record.ProblemNumber.trimmed().toInt();
}

void RecordToBoard(BoardModel &model, const ProblemRecord &record, bool AtEnd)
{
    UpdateScope scope(model);
    // A problem starts without candidates.
    ClearAllCandidates(model);
    for (int i = 0; i < CellCount; ++i) {
        const QString &field = record.Cells[i];
        const bool blank = isBlankMark(field) || AtEnd;
        // The field is read once, by the model as it takes the text. A field
        // that is not a number (a saved letter, the zero bytes of a skipped
        // record) is taken as an empty cell, like the value 0: a value other
        // than 0 is above 0, or has a floor other than 0 (or none in 16 bits).
        model.setCellText(i, blank ? QString() : field);
        const CellNumber &reading = model.cellNumber(i);
        const bool received = reading.number && (reading.counted || reading.floor != 0);
        if (!blank && !received)
            model.setCellText(i, QString());
        // Every cell's lock follows the record just read, so the open cells of
        // this problem take typing whatever an earlier problem locked there.
        model.setCellReadOnly(i, received && reading.counted);
    }
    model.setText(Field::TB_NUN, record.Difficulty);
    model.setText(Field::lblMondaiNum, record.ProblemNumber);
    model.setText(Field::txtMondaiMemo, record.Description);
    model.setDiagonalMode(record.DiagonalFlag == QLatin1String("1"));
}

} // namespace sorabel
