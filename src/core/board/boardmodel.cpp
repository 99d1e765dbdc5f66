#include "board/boardmodel.h"

#include "board/boardops.h"
#include "board/grid.h"
#include "board/readings.h"

namespace sorabel {

namespace {

// Design-time cell colors, rows top to bottom (0x00BBGGRR).
constexpr Color Pattern[9][9] = {
    {0x00C000, 0x80C0FF, 0xFFFFC0, 0x80FF80, 0x80C0FF, 0x80FF80, 0xFFFFC0, 0x80C0FF, 0x00C000},
    {0x80FFFF, 0x0000FF, 0x80FFFF, 0x80FFFF, 0xFF0000, 0x80FFFF, 0x80FFFF, 0x0000FF, 0x80FFFF},
    {0xFFFFC0, 0x80C0FF, 0xFFFFC0, 0x80FF80, 0x80C0FF, 0x80FF80, 0xFFFFC0, 0x80C0FF, 0xFFFFC0},
    {0x80FF80, 0x80C0FF, 0x80FF80, 0xFFFFC0, 0x00FFFF, 0xFFFFC0, 0x80FF80, 0x80C0FF, 0x80FF80},
    {0x80FFFF, 0xFF0000, 0x80FFFF, 0x00FFFF, 0x00FF00, 0x00FFFF, 0x80FFFF, 0xFF0000, 0x80FFFF},
    {0x80FF80, 0x80C0FF, 0x80FF80, 0xFFFFC0, 0x00FFFF, 0xFFFFC0, 0x80FF80, 0x80C0FF, 0x80FF80},
    {0xFFFFC0, 0x80C0FF, 0xFFFFC0, 0x80FF80, 0x80C0FF, 0x80FF80, 0xFFFFC0, 0x80C0FF, 0xFFFFC0},
    {0x80FFFF, 0x0000FF, 0x80FFFF, 0x80FFFF, 0xFF0000, 0x80FFFF, 0x80FFFF, 0x0000FF, 0x80FFFF},
    {0x00C000, 0x80C0FF, 0xFFFFC0, 0x80FF80, 0x80C0FF, 0x80FF80, 0xFFFFC0, 0x80C0FF, 0x00C000},
};

} // namespace

Color designColor(int row, int column)
{
    return Pattern[row - 1][column - 1];
}

BoardModel::BoardModel(QObject *parent) : QObject(parent)
{
    // Design-time state of the controls.
    for (int i = 0; i < CellCount; ++i) {
        storeCellText(i, QString::number(i + 1));
        m_cells[i].color = designColor(rowOf(i + 1), columnOf(i + 1));
    }
    m_fields[int(Field::Setting)] = QStringLiteral("0");
    m_fields[int(Field::TB_NUN)] = QString();
    m_fields[int(Field::txtMondaiMemo)] = QStringLiteral("問題の説明");
    m_fields[int(Field::lblMondaiNum)] = QStringLiteral("　");
    m_fields[int(Field::lblMondaiFile)] = QStringLiteral("問題集ファイル名");
    m_fields[int(Field::Text9)] = QStringLiteral("１個の数字のチェック状況表示");
    m_fields[int(Field::Text10)] = QStringLiteral(" ９個の数字の判定完了状況表示");
    m_fields[int(Field::txtMemo01)] = QStringLiteral(" ");
    m_fields[int(Field::HanteiNUM)] = QStringLiteral("10");
    for (int b = 0; b < UnitCount; ++b)
        m_sumBoxes[b].text = QStringLiteral(" ");
    for (int b = 1; b <= 9; ++b)
        m_sumBoxes[boxUnitIndex(b)].text = QString(QChar('A' + b - 1));
    for (int i = 0; i < HitListSlots; ++i)
        m_hitList.append(QStringLiteral(" "));

    // Start-up, in order: color slots (defaults above), difficulty, clear
    // the digits, hide the tools (defaults above); the box table is built
    // by the compiler.
    m_fields[int(Field::TB_NUN)] = QStringLiteral("3");
    ClearDigits(*this);
    m_pending = {};
}

void BoardModel::setOptionsWindow(const OptionsWindowState &state)
{
    assign(m_optionsWindow, state, m_pending.windows);
}

void BoardModel::setCollectionWindow(const CollectionWindowState &state)
{
    assign(m_collectionWindow, state, m_pending.windows);
}

void BoardModel::touchCell(int index)
{
    m_pending.cells.set(index);
    if (m_depth == 0)
        flush();
}

void BoardModel::storeCellText(int index, const QString &text)
{
    m_cells[index].text = text;
    m_numbers[index] = readCellNumber(text);
}

void BoardModel::setCellText(int index, const QString &text)
{
    if (m_cells[index].text == text)
        return;
    const int before = placedDigit(m_numbers[index]);
    storeCellText(index, text);
    const int digit = placedDigit(m_numbers[index]);
    if (digit != 0 && digit != before && m_markedCells > 0) {
        // Announced with the cell's own change, so that a typed digit is
        // still one change of one cell's text to the undo history.
        const Candidates bit = candidateBit(digit);
        for (int j = 0; j < CellCount; ++j) {
            if ((m_candidates[j] & bit) && cellsSee(index + 1, j + 1, m_diagonalMode)) {
                storeCandidates(j, m_candidates[j] & Candidates(~bit));
                m_pending.cells.set(j);
            }
        }
    }
    touchCell(index);
}

void BoardModel::setCandidates(int index, Candidates candidates)
{
    candidates &= AllCandidates;
    if (m_candidates[index] == candidates)
        return;
    storeCandidates(index, candidates);
    touchCell(index);
}

void BoardModel::storeCandidates(int index, Candidates candidates)
{
    m_markedCells += (candidates != NoCandidates) - (m_candidates[index] != NoCandidates);
    m_candidates[index] = candidates;
}

void BoardModel::restoreCell(int index, const QString &text, bool readOnly, Candidates candidates)
{
    const Cell &cell = m_cells[index];
    if (cell.text == text && cell.readOnly == readOnly && m_candidates[index] == candidates)
        return;
    storeCellText(index, text);
    m_cells[index].readOnly = readOnly;
    storeCandidates(index, candidates);
    touchCell(index);
}

void BoardModel::setCandidatesShown(bool shown)
{
    assign(m_candidatesShown, shown, m_pending.tools);
}

void BoardModel::setCellColor(int index, Color color)
{
    if (m_cells[index].color == color)
        return;
    m_cells[index].color = color;
    touchCell(index);
}

void BoardModel::setCellReadOnly(int index, bool readOnly)
{
    if (m_cells[index].readOnly == readOnly)
        return;
    m_cells[index].readOnly = readOnly;
    touchCell(index);
}

void BoardModel::setText(Field field, const QString &text)
{
    assign(m_fields[static_cast<int>(field)], text, m_pending.tools);
}

void BoardModel::setSumBox(int box, const QString &text, Color color)
{
    assign(m_sumBoxes[box], SumBoxState{text, color}, m_pending.tools);
}

void BoardModel::setSumBoxText(int box, const QString &text)
{
    setSumBox(box, text, m_sumBoxes[box].color);
}

void BoardModel::setHitList(const QStringList &entries)
{
    QStringList list = entries;
    while (list.size() < HitListSlots)
        list.append(BlankMark);
    assign(m_hitList, list, m_pending.tools);
}

void BoardModel::setHitListSlot(int slot, const QString &text)
{
    if (slot < 0)
        return;
    QStringList list = m_hitList;
    while (list.size() <= slot)
        list.append(BlankMark);
    list[slot] = text;
    assign(m_hitList, list, m_pending.tools);
}

int BoardModel::completedDigits() const
{
    int m = 0;
    for (int d = 1; d <= 9; ++d)
        m += completion(d) ? 1 : 0;
    return m;
}

void BoardModel::setCompletion(int digit, bool checked)
{
    assign(m_checks[digit - 1], checked, m_pending.tools);
}

void BoardModel::setSelectedOption(int option)
{
    assign(m_selectedOption, option, m_pending.tools);
}

void BoardModel::setDiagonalMode(bool on)
{
    assign(m_diagonalMode, on, m_pending.tools);
}

void BoardModel::setJudgementButtonsVisible(bool visible)
{
    assign(m_judgementButtons, visible, m_pending.tools);
}

void BoardModel::setColorSlot(ColorSlot slot, Color color)
{
    switch (slot) {
    case ColorSlot::Hit:
        assign(m_colors.ColorHit, color, m_pending.colors);
        break;
    case ColorSlot::Area:
        assign(m_colors.ColorArea, color, m_pending.colors);
        break;
    case ColorSlot::Blank:
        assign(m_colors.ColorBlank, color, m_pending.colors);
        break;
    case ColorSlot::Error:
        assign(m_colors.ColorError, color, m_pending.colors);
        break;
    }
}

void BoardModel::endUpdate()
{
    if (m_depth > 0)
        --m_depth;
    if (m_depth == 0) {
        emit updateFinishing();
        flush();
    }
}

void BoardModel::flush()
{
    if (!m_pending.any())
        return;
    const BoardChanges changes = m_pending;
    m_pending = {};
    emit changed(changes);
}

} // namespace sorabel
