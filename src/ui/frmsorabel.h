// frmSorabel: the main window. It builds its controls from its tables, shows
// the board model and forwards every command to one core operation.
#pragma once

#include "board/boardmodel.h"
#include "board/newpuzzle.h"
#include "ui/announcer.h"
#include "ui/controltable.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace sorabel {

class CellEdit;
class GeneratorProcess;
class MessageSink;

// The window is built in two steps: what its client area shows first, and
// the tool controls beyond it (which no one sees), the names screen readers
// hear and the connections of the user's edits once its first frame is
// painted, so that the window shows sooner. Nothing else can tell: input
// that arrives before the second step runs it first, and a screen reader
// that is running gets the whole window at once.
class frmSorabel : public QMainWindow
{
    Q_OBJECT
    // Whether every control is built (for the start-up benchmark's probe).
    Q_PROPERTY(bool toolsBuilt READ hasTools NOTIFY toolsBuilt)
public:
    frmSorabel(BoardModel &model, MessageSink &messages, QWidget *parent = nullptr);

    // Builds the tool controls now, if they are not built yet.
    void ensureToolsBuilt();
    bool hasTools() const { return m_toolsBuilt; }

    BoardModel &model() { return m_model; }
    // Says the result of each command to a screen reader.
    Announcer &announcer() { return *m_announcer; }
    CellEdit *cellBox(int index) const { return m_cells[index]; }
    // The cell that had the focus last, or Text1(0) before any had it.
    CellEdit *lastCell() const;
    // Activates the window with the focus on lastCell(), its text selected.
    void focusBoard();
    // btnSuujiHantei(digit), digit 1..9.
    QPushButton *judgementButton(int digit) const { return m_judgeButtons[digit - 1]; }

signals:
    void optionsRequested();          // "オプション(&O)"
    void aboutRequested();            // "バージョン情報(&V)"
    void collectionRequested();       // "問題集"
    void printRequested();            // "印　刷"
    void boardSheetRequested();       // "盤面を図で印刷(&G)..."
    void collectionSheetsRequested(); // "問題集から印刷(&C)..."
    void closing();                   // the window is about to close; every other window goes too
    void toolsBuilt();                // every control is built

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Construction from the window's tables, each group of controls wired
    // beside its table: what the client area shows (frmsorabel_layout.cpp),
    // and the tools beyond it (frmsorabel_tools.cpp).
    static ControlTable visibleControls();
    void buildVisible(QWidget *client);
    void wireHeader(const BuiltControls &controls);
    void wireGrid(const BuiltControls &controls);
    void wireSelector(const BuiltControls &controls);
    void buildTools(QWidget *client);
    void wireSideTools(const BuiltControls &controls);
    void wireSums(const BuiltControls &controls);
    void wireHitList(const BuiltControls &controls);
    void wireBelowGrid(const BuiltControls &controls);
    // The menu bar's titles (frmsorabel_menus.cpp); its menus with the tools.
    void buildMenu();
    void buildMenuItems();
    // "新しい問題": runs the generator, then puts its puzzle on the board.
    void requestNewPuzzle(PuzzleLevel level);
    void placeNewPuzzle(PuzzleLevel level, const GeneratorResult &result);
    // "問題集から印刷" is offered once a collection file was chosen.
    void showPrintMenu();
    void connectUserEdits();

    // Runs `action` when the user presses `button`.
    template <typename Action> void onClick(QPushButton *button, Action action)
    {
        connect(button, &QPushButton::clicked, this, action);
    }
    // Runs `action` when the user presses `button`, then says what `sentence`
    // gives (unless the action showed a message).
    template <typename Action, typename Sentence>
    void onClick(QPushButton *button, Action action, Sentence sentence)
    {
        connect(button, &QPushButton::clicked, this,
                [this, action, sentence] { m_announcer->run(action, sentence); });
    }

    // Showing the model.
    void showChanges(const BoardChanges &changes);
    void showCell(int index);
    void showTools();

    BoardModel &m_model;
    MessageSink &m_messages;
    Announcer *m_announcer; // the commands' message sink too

    std::array<CellEdit *, 81> m_cells{};
    std::array<Color, 81> m_shownColors{};
    bool m_shownCandidates = true; // the tick "候補を表示" the cells follow
    std::array<QWidget *, FieldCount> m_fields{};
    std::array<QLineEdit *, UnitCount> m_sumBoxes{};
    std::array<Color, UnitCount> m_shownSumColors{};
    std::array<QLineEdit *, HitListSlots> m_hitSlots{};
    std::array<QCheckBox *, 9> m_checks{};         // Check1(1..9)
    std::array<QRadioButton *, 10> m_options{};    // SUUJI1(0..9)
    std::array<QPushButton *, 9> m_judgeButtons{}; // btnSuujiHantei(1..9)
    QButtonGroup *m_optionGroup = nullptr;
    QPushButton *m_areasButton = nullptr;          // Command41(1)
    std::array<QWidget *, 4> m_diagonalControls{}; // Command19, Command32, Text6, Text7
    QAction *m_newPuzzleTitle = nullptr;           // the menus' titles in the bar
    QAction *m_candidateTitle = nullptr;
    QAction *m_printTitle = nullptr;

    QMenu *m_newPuzzleMenu = nullptr;        // "新しい問題(&N)", disabled while one is made
    GeneratorProcess *m_generator = nullptr; // made at the first request
    PuzzleLevel m_generatedLevel = PuzzleLevel::Simple;
    QMenu *m_candidateMenu = nullptr;      // "候補(&K)"
    QAction *m_showCandidates = nullptr;   // its tick "候補を表示(&S)"
    QMenu *m_printMenu = nullptr;          // "印刷(&P)"
    QAction *m_collectionSheets = nullptr; // its "問題集から印刷(&C)..."
    QPointer<CellEdit> m_lastCell;
    bool m_toolsBuilt = false;
    bool m_toolsPosted = false; // the second step waits in the event loop
    QObject *m_early = nullptr; // builds the tools before early input, see frmsorabel.cpp
};

} // namespace sorabel
