// The main window's menu bar. Its titles are made with the window, so that
// they are in its first frame; the items of the menus that have some are made
// with the tools, once that frame is painted (frmSorabel::ensureToolsBuilt),
// and the user's first input makes them sooner, before it is handled.
#include "board/announcements.h"
#include "board/candidates.h"
#include "ui/announcer.h"
#include "ui/frmsorabel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace sorabel {

void frmSorabel::buildMenu()
{
    // Commands of the bar itself, without items.
    const auto command = [this](const QString &title, const QString &name,
                                void (frmSorabel::*signal)()) {
        QAction *action = menuBar()->addAction(title);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, signal);
    };
    command(QStringLiteral("オプション(&O)"), QStringLiteral("OPT_INF"),
            &frmSorabel::optionsRequested);
    command(QStringLiteral("バージョン情報(&V)"), QStringLiteral("mnuVolAbout"),
            &frmSorabel::aboutRequested);
    // Menus, their items made later by buildMenuItems().
    const auto menu = [this](const QString &title, const QString &name) {
        QMenu *menu = menuBar()->addMenu(title);
        menu->setObjectName(name);
        return menu;
    };
    m_candidateMenu = menu(QStringLiteral("候補(&K)"), QStringLiteral("mnuKouho"));
}

void frmSorabel::buildMenuItems()
{
    QAction *fill = m_candidateMenu->addAction(QStringLiteral("候補を記入(&F)"));
    fill->setObjectName(QStringLiteral("mnuKouhoFill"));
    connect(fill, &QAction::triggered, this, [this] {
        int cells = 0;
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
    connect(m_showCandidates, &QAction::triggered, this,
            [this](bool checked) { m_model.setCandidatesShown(checked); });
}

} // namespace sorabel
