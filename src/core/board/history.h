// History: undo and redo of the changes to the board.
//
// It watches the model instead of the commands, so every command is caught,
// whichever window starts it. The history keeps the board as it last saw it:
// the cell texts, read-only flags and candidates, the texts of the loaded problem's header
// (問題番号 lblMondaiNum, 難易度 TB_NUN, 問題の説明 txtMondaiMemo), the memo
// txtMemo01 and DiagonalMode. When a command's outermost UpdateScope closes, or
// a change is made outside any scope (typing into a box), what differs from
// that copy forms one step, which holds the former values only. Undoing a step
// swaps those values with the model's current ones, so the same step then
// redoes it. A step thus never holds more than the 81 cells, four texts and
// one flag: undoing "読み込み" takes back the whole problem it put on.
//
// DiagonalMode is part of a step made with other changes; turned alone (a
// tick of the options window's "斜め有効") it makes no step, since undoing
// the tick would leave the box showing a mode the board no longer has.
//
// A change outside any scope that touches one cell's text alone (and the
// candidates the digit typed there takes from other cells), or one of the
// texts alone, is a typed edit; consecutive typed edits of the same target are
// one step until something else happens or endTypingRun() is called.
//
// Colors, sums and the other tool controls are not restored: they keep what
// they show until the user's next analysis, as after any entry.
#pragma once

#include "board/candidates.h"

#include <QObject>
#include <QString>
#include <array>
#include <bitset>
#include <deque>
#include <optional>
#include <vector>

namespace sorabel {

class BoardModel;
struct BoardChanges;

class History : public QObject
{
    Q_OBJECT
public:
    // Steps kept for undo; the oldest goes when a new one would pass it.
    static constexpr int Depth = 1000;

    // Starts empty, with the board as it is now.
    explicit History(BoardModel &model, QObject *parent = nullptr);

    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }

    // Ctrl+Z: puts the board back as it was before the last step; false when
    // there is none.
    bool undo();
    // Ctrl+Y, Ctrl+Shift+Z: makes the last undone step again; false when
    // there is none.
    bool redo();

    // The next typed edit starts a step of its own (the focus left the cell).
    void endTypingRun();

private:
    struct CellSlot
    {
        quint8 index;
        bool readOnly;
        Candidates candidates;
        QString text;
    };
    struct TextSlot
    {
        quint8 slot; // index into the tracked texts
        QString text;
    };
    struct Step
    {
        std::vector<CellSlot> cells;
        std::vector<TextSlot> texts;
        std::optional<bool> diagonalMode;
    };
    static constexpr int TrackedTexts = 4;
    static constexpr int NoTarget = -1;
    static constexpr int TextTarget = 1000; // + the slot of a typed text

    void commit(bool typed);
    void exchange(std::deque<Step> &from, std::deque<Step> &to);
    bool stepIsVoid(const Step &step) const;

    BoardModel &m_model;
    // The board as the history last saw it.
    std::array<QString, 81> m_texts;
    std::bitset<81> m_readOnly;
    std::array<Candidates, 81> m_candidates{};
    std::array<QString, TrackedTexts> m_fields;
    bool m_diagonalMode = false;

    std::deque<Step> m_undo;    // oldest first
    std::deque<Step> m_redo;    // the next to redo last
    int m_runTarget = NoTarget; // the cell (or TextTarget + text) of the open typing run
    bool m_restoring = false;
};

} // namespace sorabel
