#include "board/history.h"

#include "board/boardmodel.h"
#include "board/grid.h"

#include <algorithm>

namespace sorabel {

namespace {

// The texts a step restores besides the cells, by their slot.
constexpr std::array<Field, 4> Tracked = {Field::txtMemo01, Field::TB_NUN, Field::txtMondaiMemo,
                                          Field::lblMondaiNum};

} // namespace

History::History(BoardModel &model, QObject *parent) : QObject(parent), m_model(model)
{
    static_assert(int(Tracked.size()) == TrackedTexts);
    for (int i = 0; i < CellCount; ++i) {
        m_texts[i] = model.cellText(i);
        m_readOnly[i] = model.cell(i).readOnly;
        m_candidates[i] = model.candidates(i);
    }
    for (int k = 0; k < TrackedTexts; ++k)
        m_fields[k] = model.text(Tracked[k]);
    m_diagonalMode = model.diagonalMode();
    connect(&model, &BoardModel::updateFinishing, this, [this] { commit(false); });
    // Outside a scope every change is announced at once; inside one, an early
    // announcement (before a message box) is not the end of the command.
    connect(&model, &BoardModel::changed, this, [this] {
        if (!m_model.updating())
            commit(true);
    });
}

void History::commit(bool typed)
{
    if (m_restoring)
        return;
    Step step;
    bool textsOnly = true;
    int textCells = 0;       // cells whose text or lock changed
    int textCell = NoTarget; // the last of them
    for (int i = 0; i < CellCount; ++i) {
        const Cell &cell = m_model.cell(i);
        const bool flagChanged = cell.readOnly != m_readOnly[i];
        const bool textChanged = cell.text != m_texts[i];
        if (!flagChanged && !textChanged && m_model.candidates(i) == m_candidates[i])
            continue;
        textsOnly = textsOnly && !flagChanged;
        if (flagChanged || textChanged) {
            ++textCells;
            textCell = i;
        }
        step.cells.push_back({quint8(i), m_readOnly[i], m_candidates[i], m_texts[i]});
        m_texts[i] = cell.text;
        m_readOnly[i] = cell.readOnly;
        m_candidates[i] = m_model.candidates(i);
    }
    for (int k = 0; k < TrackedTexts; ++k) {
        const QString &text = m_model.text(Tracked[k]);
        if (text == m_fields[k])
            continue;
        step.texts.push_back({quint8(k), m_fields[k]});
        m_fields[k] = text;
    }
    // A step lives as long as the history keeps it: no spare room.
    step.cells.shrink_to_fit();
    step.texts.shrink_to_fit();
    const bool diagonal = m_model.diagonalMode();
    const bool anyOther = !step.cells.empty() || !step.texts.empty();
    if (diagonal != m_diagonalMode) {
        if (anyOther)
            step.diagonalMode = m_diagonalMode;
        m_diagonalMode = diagonal;
    }
    if (!anyOther)
        return;

    int target = NoTarget;
    if (typed && textsOnly && !step.diagonalMode) {
        if (textCells == 1 && step.texts.empty())
            target = textCell;
        else if (step.cells.empty() && step.texts.size() == 1)
            target = TextTarget + step.texts.front().slot;
    }
    if (target != NoTarget && target == m_runTarget && !m_undo.empty()) {
        // One more keystroke of the run: the step on top already holds the
        // text from before the run, and takes the candidates of the cells
        // this keystroke first changed. A run that has typed its way back to
        // what it started from leaves nothing to undo.
        Step &top = m_undo.back();
        for (const CellSlot &slot : step.cells) {
            const bool held = std::any_of(top.cells.begin(), top.cells.end(),
                                          [&](const CellSlot &s) { return s.index == slot.index; });
            if (!held)
                top.cells.push_back(slot);
        }
        if (stepIsVoid(top)) {
            m_undo.pop_back();
            m_runTarget = NoTarget;
        }
        return;
    }
    m_redo.clear();
    m_undo.push_back(std::move(step));
    if (int(m_undo.size()) > Depth)
        m_undo.pop_front();
    m_runTarget = target;
}

bool History::stepIsVoid(const Step &step) const
{
    for (const CellSlot &slot : step.cells) {
        const Cell &cell = m_model.cell(slot.index);
        if (cell.text != slot.text || cell.readOnly != slot.readOnly ||
            m_model.candidates(slot.index) != slot.candidates)
            return false;
    }
    for (const TextSlot &slot : step.texts) {
        if (m_model.text(Tracked[slot.slot]) != slot.text)
            return false;
    }
    return !step.diagonalMode || *step.diagonalMode == m_model.diagonalMode();
}

void History::exchange(std::deque<Step> &from, std::deque<Step> &to)
{
    Step step = std::move(from.back());
    from.pop_back();
    m_restoring = true;
    {
        UpdateScope scope(m_model);
        for (CellSlot &slot : step.cells) {
            const Cell &cell = m_model.cell(slot.index);
            CellSlot current{slot.index, cell.readOnly, m_model.candidates(slot.index), cell.text};
            // Put back exactly: a digit coming back takes no candidate away.
            m_model.restoreCell(slot.index, slot.text, slot.readOnly, slot.candidates);
            m_texts[slot.index] = slot.text;
            m_readOnly[slot.index] = slot.readOnly;
            m_candidates[slot.index] = slot.candidates;
            slot = std::move(current);
        }
        for (TextSlot &slot : step.texts) {
            const Field field = Tracked[slot.slot];
            QString current = m_model.text(field);
            m_model.setText(field, slot.text);
            m_fields[slot.slot] = slot.text;
            slot.text = std::move(current);
        }
        if (step.diagonalMode) {
            const bool current = m_model.diagonalMode();
            m_model.setDiagonalMode(*step.diagonalMode);
            m_diagonalMode = *step.diagonalMode;
            step.diagonalMode = current;
        }
    }
    m_restoring = false;
    to.push_back(std::move(step));
    m_runTarget = NoTarget;
}

bool History::undo()
{
    if (m_model.updating() || m_undo.empty())
        return false;
    exchange(m_undo, m_redo);
    return true;
}

bool History::redo()
{
    if (m_model.updating() || m_redo.empty())
        return false;
    exchange(m_redo, m_undo);
    return true;
}

void History::endTypingRun()
{
    m_runTarget = NoTarget;
}

} // namespace sorabel
