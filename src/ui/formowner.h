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

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace sorabel {

class frmMondai;
class frmOption01;
class frmSorabel;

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

    // The collection window if it exists, else nullptr. It exists exactly
    // while the model says it is loaded, and is visible while it is shown.
    frmMondai *collectionWindow() const;
    // "問題集": open the collection window (loading it only when needed), bring
    // it to the front, and recompute the sums and duplicate marks.
    void openCollection();

    // Closes and destroys every secondary window.
    void closeSecondaryWindows();

private:
    BoardModel m_model;
    Seams m_seams;
    std::unique_ptr<frmSorabel> m_main;
    QPointer<frmOption01> m_options;

    // Follows the model's state of the collection window.
    void followCollectionWindow();
    QPointer<frmMondai> m_collection;
    QList<QPointer<frmMondai>> m_unloaded; // closed, deletion pending
};

} // namespace sorabel
