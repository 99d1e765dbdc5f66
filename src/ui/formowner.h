// FormOwner: the program's windows. It holds the board model and the main
// window for the whole run, creates the secondary windows on demand and
// closes them all when the main window closes.
//
// It also answers the affected areas' question about diagonals: the state of
// the options window's "斜め有効" box. Asking while that window does not exist
// creates it hidden (its load step sets the box from DiagonalMode); while it
// exists, the box keeps its own state whatever changes DiagonalMode elsewhere.
#pragma once

#include "board/boardmodel.h"
#include "seams.h"
#include "hints/affectedareas.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace sorabel {

class frmOption01;
class frmSorabel;
class frmVolAbout;

class FormOwner : public QObject, public DiagonalSwitch
{
    Q_OBJECT
public:
    explicit FormOwner(const Seams &seams);
    ~FormOwner() override;

    BoardModel &model() { return m_model; }
    frmSorabel &mainWindow() { return *m_main; }

    // The options window if it exists, else nullptr.
    frmOption01 *optionsWindow() const;
    // The options window, created hidden (and loaded) when it does not exist.
    frmOption01 &loadOptions();
    // "オプション(&O)": create if needed, copy DiagonalMode into "斜め有効", show.
    void showOptions();

    bool diagonalPainted() override;

    // The About window if it is open, else nullptr.
    frmVolAbout *aboutWindow() const;
    // "バージョン情報(&V)": opens the About window (not modal), or raises it.
    void showAbout();

    // Closes and destroys every secondary window.
    void closeSecondaryWindows();

private:
    BoardModel m_model;
    Seams m_seams;
    std::unique_ptr<frmSorabel> m_main;
    QPointer<frmOption01> m_options;
    QPointer<frmVolAbout> m_about;
};

} // namespace sorabel
