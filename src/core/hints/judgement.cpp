#include "hints/judgement.h"

#include "board/boardmodel.h"
#include "board/cellnumbers.h"
#include "board/grid.h"
#include "board/quotedtext.h"
#include "board/readings.h"
#include "hints/affectedareas.h"
#include "hints/duplicates.h"
#include "hints/sums.h"
#include "seams.h"

#include <QStringList>
#include <algorithm>

namespace sorabel {

namespace {

// The name a cell keeps from the design of the window; the validation lets it
// through without a message. As it is not a number text, every later step
// reads such a cell as holding no digit.
const QString DesignTimeText = QStringLiteral("Text1");

// The digit a cell holds for the judgement is its 16-bit FloorValue, so " 5"
// and "5.7" hold 5; an empty cell, a text that is not a number or a value that
// does not fit 16 bits holds none.

// HitList after the list step: the cells holding the digit in ascending
// order, "*" behind the last one, BlankMark in the rest. The list keeps its
// 15 slots unless the cells and the "*" need more; then it has exactly as
// many as they need, so the walk over it paints every one of them.
QStringList hitListFor(const BoardModel &model, int digit)
{
    QStringList entries;
    for (int cellNo = 1; cellNo <= CellCount; ++cellNo) {
        if (model.cellNumber(CellIndex(cellNo)).floor == digit)
            entries.append(decimalText(cellNo));
    }
    entries.append(QStringLiteral("*"));
    while (entries.size() < HitListSlots)
        entries.append(BlankMark);
    return entries;
}

} // namespace

bool SuujiOk(const BoardModel &model, MessageSink &messages)
{
    bool ok = true;
    for (int i = 0; i < CellCount; ++i) {
        const QString &text = model.cellText(i);
        const CellNumber &cell = model.cellNumber(i);
        if (!cell.filled || cell.number || text == DesignTimeText)
            continue;
        ok = false;
        // A long text is quoted shortened, so that the box stays on the screen;
        // the cell keeps the whole text.
        messages.showMessage(QStringLiteral("数字以外がはいりました。修正してください。<") +
                             quotedText(text) + QStringLiteral(">"));
    }
    return ok;
}

void PaintZeroCells(BoardModel &model)
{
    UpdateScope scope(model);
    const Hmodule01 &colors = model.colorSlots();
    for (int i = 0; i < CellCount; ++i) {
        if (model.cellNumber(i).floor == 0 && model.cell(i).color != colors.ColorArea)
            model.setCellColor(i, colors.ColorBlank);
    }
}

bool JudgeDigit(BoardModel &model, int digit, MessageSink &messages)
{
    if (digit < 1 || digit > 9)
        return false; // there is no button for any other digit

    // A refused board is left exactly as it was, HitList included.
    if (!SuujiOk(model, messages))
        return false;

    // One model operation: the window sees the final picture once, however
    // many of the steps below paint a cell.
    UpdateScope scope(model);

    const QStringList entries = hitListFor(model, digit);
    const int n = static_cast<int>(entries.indexOf(QStringLiteral("*")));
    model.setHitList(entries);

    SumAll(model);
    FindDuplicates(model);
    AffectedAreas(model);
    PaintZeroCells(model);
    model.setPainting(Painting::Judgement, digit);

    // SUUJI1(digit): the next click on a cell enters the digit.
    model.setSelectedOption(digit);

    if (n == 9) {
        model.setCompletion(digit, true);
        model.setText(Field::Text9, QStringLiteral("やった！！この数字は、完了です。"));
    } else {
        model.setText(Field::Text9, QStringLiteral("この数字は、現在") + decimalText(n) +
                                        QStringLiteral("個決定されています。"));
    }

    const int m = model.completedDigits();
    if (m == 9) {
        // The message speaks of the finished board: let the window show it
        // before the message blocks.
        model.flush();
        messages.showMessage(QStringLiteral("おめでとう"));
        model.setText(Field::Text10, QStringLiteral("やった！！完了です。"));
    } else {
        model.setText(Field::Text10, QStringLiteral("完了した数字は、現在") + decimalText(m) +
                                         QStringLiteral("個です。"));
    }
    return true;
}

} // namespace sorabel
