// BoardModel: the one source of truth for the board and the main window's
// tool controls that the analyses read and write.
//
// Windows show this state and write the user's edits into it; no window keeps
// a copy that could disagree. Changes are announced by changed(); an
// UpdateScope gathers all changes of one command into one announcement.
#pragma once

#include "board/candidates.h"
#include "board/cellnumbers.h"
#include "board/colorslots.h"
#include "board/grid.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <bitset>

namespace sorabel {

struct Cell
{
    QString text;
    Color color = White;
    bool readOnly = false;
};

// A result box of the sums: its text and background color.
struct SumBoxState
{
    QString text;
    Color color = White;
    bool operator==(const SumBoxState &o) const { return text == o.text && color == o.color; }
};

// The sum result boxes are indexed by their unit (board/grid.h): Text4 by the
// rows, Text5 by the columns, Text8 by the boxes, then Text7 and Text6.

// The main window's text controls that hold state (labels included).
enum class Field {
    Setting,       // filled-cell count
    TB_NUN,        // difficulty
    txtMondaiMemo, // problem description
    lblMondaiNum,  // problem number label
    lblMondaiFile, // collection file name label
    Text9,         // status of the judged digit
    Text10,        // completion status of all digits
    txtMemo01,     // former content of the last clicked cell
    HanteiNUM,     // judgement count box (no effect)
};
constexpr int FieldCount = 9;

constexpr int HitListSlots = 15; // Text2(0) .. Text2(14)
constexpr int NoOption = -1;     // no SUUJI1 option selected

// The options window frmOption01 as far as other parts read it. Reading its
// "斜め有効" box while it is not loaded loads it (hidden); see options/optionswindow.h.
struct OptionsWindowState
{
    bool loaded = false;
    bool shown = false;
    bool diagonalChecked = false;  // Check1 "斜め有効"
    bool judgementChecked = false; // Check2 "数字判定"
    bool operator==(const OptionsWindowState &o) const
    {
        return loaded == o.loaded && shown == o.shown && diagonalChecked == o.diagonalChecked &&
               judgementChecked == o.judgementChecked;
    }
    bool operator!=(const OptionsWindowState &o) const { return !(*this == o); }
};

// The problem collection window frmMondai: its controls' state and the file
// chosen in its dialog. The printout reads Text1 and Text2 from here.
struct CollectionWindowState
{
    bool loaded = false;
    bool shown = false;
    QString Text1;       // problem number to read
    QString Text2;       // path of the chosen file (the user may edit it)
    QString Text3;       // number under which the next write stores the board
    QString chosenFile;  // CommonDialog1's file name; empty: no file chosen
    int scrollValue = 1; // VScroll1
    int largeStep = 1;   // VScroll1's large step
    // The chosen file's next free number as the window last knew it, and the
    // number the window itself last put in Text3 (0: none), which a write
    // stores only where no record is (see WriteCollectionProblem).
    int freeFrom = 0;
    int shownNext = 0;
    bool operator==(const CollectionWindowState &o) const
    {
        return loaded == o.loaded && shown == o.shown && Text1 == o.Text1 && Text2 == o.Text2 &&
               Text3 == o.Text3 && chosenFile == o.chosenFile && scrollValue == o.scrollValue &&
               largeStep == o.largeStep && freeFrom == o.freeFrom && shownNext == o.shownNext;
    }
    bool operator!=(const CollectionWindowState &o) const { return !(*this == o); }
};

// What one announcement covers.
struct BoardChanges
{
    std::bitset<81> cells;
    bool tools = false;   // the main window's controls besides the cells
    bool windows = false; // the secondary windows' state
    bool colors = false;  // the color slots
    bool any() const { return tools || windows || colors || cells.any(); }
};

// Which analysis painted the cells last, so that what a colour means can be
// told in words (board/cellspeech.h). A colour alone cannot say it: white is
// "the judged digit may go here" after a judgement and nothing after "色".
enum class Painting {
    None,       // the design-time pattern, "色", the last-digit fill
    Judgement,  // a judgement of `paintedDigit`
    Duplicates, // "同じ数字"
    Areas,      // "縦横領域" on its own
};

class BoardModel : public QObject
{
    Q_OBJECT
public:
    // Builds the start-up state of the main window.
    explicit BoardModel(QObject *parent = nullptr);

    const Cell &cell(int index) const { return m_cells[index]; }
    const QString &cellText(int index) const { return m_cells[index].text; }
    // The readings of a cell's text, kept up to date with the text.
    const CellNumber &cellNumber(int index) const { return m_numbers[index]; }
    const BoardNumbers &cellNumbers() const { return m_numbers; }
    // A text that comes to hold a digit (board/candidates.h) takes that digit
    // from the candidates of every cell that sees the cell.
    void setCellText(int index, const QString &text);
    void setCellColor(int index, Color color);
    void setCellReadOnly(int index, bool readOnly);

    // The candidate marks of a cell (board/candidates.h), announced as a
    // change of that cell.
    Candidates candidates(int index) const { return m_candidates[index]; }
    void setCandidates(int index, Candidates candidates);
    // Whether any cell holds a candidate, hidden ones too.
    bool hasCandidates() const { return m_markedCells > 0; }
    // A cell put back as it was, by the undo history: its text, lock and
    // candidates, and nothing else changed.
    void restoreCell(int index, const QString &text, bool readOnly, Candidates candidates);
    // The tick "候補を表示": whether the cells show their candidates.
    bool candidatesShown() const { return m_candidatesShown; }
    void setCandidatesShown(bool shown);

    const QString &text(Field field) const { return m_fields[static_cast<int>(field)]; }
    void setText(Field field, const QString &text);

    const SumBoxState &sumBox(int box) const { return m_sumBoxes[box]; }
    void setSumBox(int box, const QString &text, Color color);
    void setSumBoxText(int box, const QString &text);

    // HitList: Text2(0) .. Text2(14); may grow past 15 slots when a judged
    // digit stands in more cells (only the first 15 are shown).
    const QStringList &hitList() const { return m_hitList; }
    void setHitList(const QStringList &entries);
    void setHitListSlot(int slot, const QString &text);

    // Check1(d), d = 1..9.
    bool completion(int digit) const { return m_checks[digit - 1]; }
    void setCompletion(int digit, bool checked);
    // How many of the nine completion boxes are ticked.
    int completedDigits() const;

    // The SUUJI1 option that is selected: 0..9, or NoOption.
    int selectedOption() const { return m_selectedOption; }
    void setSelectedOption(int option);

    // DiagonalMode: the visibility of Command19, Command32, Text6 and Text7.
    bool diagonalMode() const { return m_diagonalMode; }
    void setDiagonalMode(bool on);

    // Visibility of btnSuujiHantei(1..9) and Command41(1).
    bool judgementButtonsVisible() const { return m_judgementButtons; }
    void setJudgementButtonsVisible(bool visible);

    const OptionsWindowState &optionsWindow() const { return m_optionsWindow; }
    void setOptionsWindow(const OptionsWindowState &state);
    const CollectionWindowState &collectionWindow() const { return m_collectionWindow; }
    void setCollectionWindow(const CollectionWindowState &state);

    // The color slots; a new value is announced with BoardChanges::colors.
    // Nothing is repainted: cells painted before keep their colors.
    const Hmodule01 &colorSlots() const { return m_colors; }
    void setColorSlot(ColorSlot slot, Color color);

    // The analysis that painted the cells last; it is not shown and not
    // announced, only read when a cell is described.
    Painting painting() const { return m_painting; }
    int paintedDigit() const { return m_paintedDigit; }
    void setPainting(Painting painting, int digit = 0)
    {
        m_painting = painting;
        m_paintedDigit = digit;
    }

    // Batching: changes made between begin and end are announced once.
    void beginUpdate() { ++m_depth; }
    void endUpdate();
    // True while an UpdateScope is open.
    bool updating() const { return m_depth > 0; }
    // Announces what has changed so far, also inside a batch (used before a
    // message box, so the user sees the board the message speaks of).
    void flush();

signals:
    void changed(const sorabel::BoardChanges &changes);
    // The outermost UpdateScope is closing: every change of the command has
    // been made, and changed() follows when any is still unannounced. The undo
    // history takes its step here.
    void updateFinishing();

private:
    // The one shape of every setter of a control's state: an equal value
    // changes nothing; another one is stored and announced under `flag`.
    template <typename T> void assign(T &slot, const T &value, bool &flag)
    {
        if (slot == value)
            return;
        slot = value;
        flag = true;
        if (m_depth == 0)
            flush();
    }
    void touchCell(int index);
    void storeCellText(int index, const QString &text);
    void storeCandidates(int index, Candidates candidates);

    std::array<Cell, 81> m_cells;
    BoardNumbers m_numbers;
    std::array<Candidates, 81> m_candidates{};
    int m_markedCells = 0; // cells whose candidates are not empty
    bool m_candidatesShown = true;
    std::array<QString, FieldCount> m_fields;
    std::array<SumBoxState, UnitCount> m_sumBoxes;
    QStringList m_hitList;
    std::array<bool, 9> m_checks{};
    int m_selectedOption = NoOption;
    bool m_diagonalMode = false;
    bool m_judgementButtons = false;
    OptionsWindowState m_optionsWindow;
    CollectionWindowState m_collectionWindow;
    Hmodule01 m_colors;
    Painting m_painting = Painting::None;
    int m_paintedDigit = 0;
    BoardChanges m_pending;
    int m_depth = 0;
};

// Gathers every change made while it lives into one announcement.
class UpdateScope
{
public:
    explicit UpdateScope(BoardModel &model) : m_model(model) { m_model.beginUpdate(); }
    ~UpdateScope() { m_model.endUpdate(); }
    UpdateScope(const UpdateScope &) = delete;
    UpdateScope &operator=(const UpdateScope &) = delete;

private:
    BoardModel &m_model;
};

// The color of cell (row, column) in the window's design-time pattern.
Color designColor(int row, int column);

} // namespace sorabel
