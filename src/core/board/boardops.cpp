#include "board/boardops.h"

#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"

#include <cmath>

namespace sorabel {

void CountFilled(BoardModel &model)
{
    // A cell counts when it is filled and NumberValue > 0.
    int count = 0;
    for (const CellNumber &cell : model.cellNumbers())
        count += cell.counted ? 1 : 0;
    model.setText(Field::Setting, decimalText(count));
}

void ClearDigits(BoardModel &model)
{
    UpdateScope scope(model);
    for (int i = 0; i < CellCount; ++i) {
        model.setCellText(i, BlankMark);
        model.setCellReadOnly(i, false);
        model.setCandidates(i, NoCandidates);
    }
    model.setText(Field::Setting, QStringLiteral("0"));
}

void ClearColors(BoardModel &model)
{
    UpdateScope scope(model);
    for (int i = 0; i < CellCount; ++i)
        model.setCellColor(i, White);
    model.setPainting(Painting::None);
}

void ClearChecks(BoardModel &model)
{
    UpdateScope scope(model);
    for (int d = 1; d <= 9; ++d)
        model.setCompletion(d, false);
}

void AllClear(BoardModel &model)
{
    UpdateScope scope(model);
    ClearColors(model);
    ClearDigits(model);
    ClearChecks(model);
    model.setText(Field::Setting, QStringLiteral("0"));
    model.setText(Field::txtMondaiMemo, QStringLiteral("問題の説明"));
    model.setText(Field::Text9, QString());
    model.setText(Field::Text10, QString());
    model.setText(Field::txtMemo01, QString());
    model.setText(Field::TB_NUN, QStringLiteral("3"));
    model.setText(Field::HanteiNUM, QStringLiteral("10"));
}

QString SelectedEntry(const BoardModel &model)
{
    const int option = model.selectedOption();
    if (option >= 1 && option <= 9)
        return QString(QChar('0' + option));
    return BlankMark;
}

QString formerContentWord(const QString &text)
{
    if (!IsFilled(text))
        return QStringLiteral("空白");
    const auto floor = FloorValue(text);
    if (!floor || !std::isfinite(*floor)) {
        // Not a number: the memo quotes the text's last character instead.
        return text.right(1);
    }
    // The decimal text of a huge double is long; only its last digit counts.
    const QString decimal = QString::number(*floor, 'f', 0);
    return decimal.right(1);
}

void CellEntry(BoardModel &model, int index)
{
    UpdateScope scope(model);
    const QString entry = SelectedEntry(model);
    const QString word = formerContentWord(model.cellText(index));
    model.setCellText(index, entry);
    model.setText(Field::txtMemo01, QStringLiteral("前の数字 = ") + word);
}

} // namespace sorabel
