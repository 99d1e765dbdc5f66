// The main window's menu bar. Every title is made with the window, so that its
// first frame is its whole look; the menus behind the titles and their items
// are made with the tools, once that frame is painted
// (frmSorabel::ensureToolsBuilt), or sooner by the user's first input (a
// press on the bar, Alt+N), before it is handled.
#include "board/announcements.h"
#include "board/candidates.h"
#include "print/sheetprint.h"
#include "ui/announcer.h"
#include "ui/frmsorabel.h"
#include "ui/platform/generatorprocess.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace sorabel {

// Adds the five titles to the bar; their order on screen is the order of the addAction() calls.
// The first two act at once when triggered, the other three are kept in members because
// buildMenuItems() hangs a menu on each of them later.
void frmSorabel::buildMenu()
{
    // Commands of the bar itself, without items.
    const auto command = [this](const QString &title, const QString &name,
                                void (frmSorabel::*signal)()) {
        QAction *action = menuBar()->addAction(title);
        action->setObjectName(name);
        // The action's checked flag is dropped here: Qt lets a signal with more arguments drive
        // one with fewer.
        connect(action, &QAction::triggered, this, signal);
    };
    command(QStringLiteral("オプション(&O)"), QStringLiteral("OPT_INF"),
            &frmSorabel::optionsRequested);
    command(QStringLiteral("バージョン情報(&V)"), QStringLiteral("mnuVolAbout"),
            &frmSorabel::aboutRequested);
    // The titles of the menus, in order; buildMenuItems() gives them their menus.
    m_newPuzzleTitle = menuBar()->addAction(QStringLiteral("新しい問題(&N)"));
    m_candidateTitle = menuBar()->addAction(QStringLiteral("候補(&K)"));
    m_printTitle = menuBar()->addAction(QStringLiteral("印刷(&P)"));
}

// Needs the three titles from buildMenu(), which it dereferences. Until it has run,
// m_collectionSheets and the menu pointers are null.
void frmSorabel::buildMenuItems()
{
    // The menu behind each title.
    const auto menu = [this](QAction *title, const QString &name) {
        // The window is the parent and so the owner: QAction::setMenu() does not take ownership of
        // a menu.
        auto *menu = new QMenu(title->text(), this);
        menu->setObjectName(name);
        title->setMenu(menu);
        return menu;
    };
    m_newPuzzleMenu = menu(m_newPuzzleTitle, QStringLiteral("mnuShinkiMondai"));
    m_candidateMenu = menu(m_candidateTitle, QStringLiteral("mnuKouho"));
    m_printMenu = menu(m_printTitle, QStringLiteral("mnuInsatsu"));
    for (const PuzzleLevel level : PuzzleLevels) {
        QAction *item = m_newPuzzleMenu->addAction(levelInfo(level).menuText);
        item->setObjectName(QStringLiteral("mnuShinkiMondai") + levelInfo(level).qqwingName);
        // The level is captured by value, since the loop variable is gone by the time the item is
        // chosen.
        connect(item, &QAction::triggered, this, [this, level] { requestNewPuzzle(level); });
    }

    QAction *fill = m_candidateMenu->addAction(QStringLiteral("候補を記入(&F)"));
    fill->setObjectName(QStringLiteral("mnuKouhoFill"));
    connect(fill, &QAction::triggered, this, [this] {
        int cells = 0;
        // The action stores the count that the sentence then reads, so both lambdas share the
        // local by reference. This holds because run() calls them while this handler is still on
        // the stack.
        m_announcer->run([&] { cells = FillCandidates(m_model); },
                         [&] { return candidateFillSentence(cells); });
    });
    QAction *clear = m_candidateMenu->addAction(QStringLiteral("候補をすべて消す(&C)"));
    clear->setObjectName(QStringLiteral("mnuKouhoClear"));
    connect(clear, &QAction::triggered, this, [this] {
        m_announcer->run([this] { ClearAllCandidates(m_model); },
                         [] { return candidatesClearedSentence(); });
    });
    m_candidateMenu->addSeparator();
    m_showCandidates = m_candidateMenu->addAction(QStringLiteral("候補を表示(&S)"));
    m_showCandidates->setObjectName(QStringLiteral("mnuKouhoShow"));
    m_showCandidates->setCheckable(true);
    m_showCandidates->setChecked(m_model.candidatesShown());
    // Connected to triggered, not toggled: setChecked() does not emit triggered, so ticking the
    // item from code never writes back to the model.
    connect(m_showCandidates, &QAction::triggered, this,
            [this](bool checked) { m_model.setCandidatesShown(checked); });

    QAction *board = m_printMenu->addAction(QStringLiteral("盤面を図で印刷(&G)..."));
    board->setObjectName(QStringLiteral("mnuInsatsuBanmen"));
    connect(board, &QAction::triggered, this, &frmSorabel::boardSheetRequested);
    m_collectionSheets = m_printMenu->addAction(QStringLiteral("問題集から印刷(&C)..."));
    m_collectionSheets->setObjectName(QStringLiteral("mnuInsatsuMondai"));
    connect(m_collectionSheets, &QAction::triggered, this, &frmSorabel::collectionSheetsRequested);
    showPrintMenu();
}

// Enables the collection item when the model yields a non-empty collection file, and greys it
// otherwise.
void frmSorabel::showPrintMenu()
{
    // The item exists only after buildMenuItems(), whose last step calls this again to set the
    // right state.
    if (m_collectionSheets)
        m_collectionSheets->setEnabled(!sheetCollectionFile(m_model).isEmpty());
}

// Only starts the work: the puzzle arrives later through the finished handler, which calls
// placeNewPuzzle(). One level is remembered at a time, in m_generatedLevel.
void frmSorabel::requestNewPuzzle(PuzzleLevel level)
{
    // A second request would overwrite m_generatedLevel while the first puzzle is still being
    // made, and that puzzle would be placed under the wrong level.
    if (m_generator && m_generator->busy())
        return;
    const QString program = findGenerator(QCoreApplication::applicationDirPath());
    if (program.isEmpty()) {
        // A missing program is reported as a result of its own, on the same path as a finished
        // run. It returns before the menu and cursor are changed, because only the finished
        // handler changes them back.
        GeneratorResult missing;
        missing.outcome = GeneratorResult::Outcome::Missing;
        placeNewPuzzle(level, missing);
        return;
    }
    if (!m_generator) {
        m_generator = new GeneratorProcess(this);
        // Connected once, together with the creation. Connecting at each request would place the
        // third puzzle three times.
        connect(m_generator, &GeneratorProcess::finished, this,
                [this](const GeneratorResult &result) {
                    // Override cursors form a stack, so this pops the one pushed by the request.
                    // It comes before the placing, so that a message shown there does not appear
                    // under the busy cursor.
                    QApplication::restoreOverrideCursor();
                    m_newPuzzleMenu->setEnabled(true);
                    // Reads the member rather than a captured level: this lambda is made at the
                    // first request and would keep that request's level for good.
                    placeNewPuzzle(m_generatedLevel, result);
                });
    }
    // The window stays live while the puzzle is made; one at a time.
    m_generatedLevel = level;
    m_newPuzzleMenu->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_generator->start(program, generatorArguments(level));
}

// Puts a result on the board, or lets PlaceNewPuzzle() report through the announcer why not. The
// sentence stays empty when nothing was placed.
void frmSorabel::placeNewPuzzle(PuzzleLevel level, const GeneratorResult &result)
{
    bool placed = false;
    m_announcer->run([&] { placed = PlaceNewPuzzle(m_model, level, result, *m_announcer); },
                     [&] { return placed ? newPuzzleSentence(m_model) : QString(); });
}

} // namespace sorabel
