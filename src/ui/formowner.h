// FormOwner: the program's windows. It holds the board model and the main
// window for the whole run, and keeps the secondary windows in step with
// their state in the model: a window exists while the model says it is
// loaded, and is shown while the model says it is shown. Every secondary
// window belongs to the main window (a window of its own with the main
// window as its parent), so it stays above it. It closes them all when the
// main window closes.
#pragma once

#include "board/boardmodel.h"
#include "board/history.h"
#include "seams.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace sorabel {

class frmMondai;
class frmOption01;
class frmSorabel;
class frmVolAbout;
class WindowPlaces;

class FormOwner : public QObject
{
    Q_OBJECT
public:
    explicit FormOwner(const Seams &seams);
    ~FormOwner() override;

    BoardModel &model() { return m_model; }
    History &history() { return m_history; }
    frmSorabel &mainWindow() { return *m_main; }

    // The options window if it is loaded, else nullptr.
    frmOption01 *optionsWindow() const;
    // "オプション(&O)": the options window opened (loaded only when it is not,
    // its "斜め有効" set from DiagonalMode) and brought to the front.
    void showOptions();

    // The About window if it is open, else nullptr.
    frmVolAbout *aboutWindow() const;
    // "バージョン情報(&V)": opens the About window (not modal), or raises it.
    // Nothing reads its state, so it is a window of this owner alone and not
    // state in the model.
    void showAbout();

    // The collection window if it is loaded, else nullptr.
    frmMondai *collectionWindow() const;
    // "問題集": the collection window opened (loaded only when it is not) and
    // brought to the front, then the sums and duplicate marks recomputed.
    void openCollection();
    // "問題集" and then the file chosen as "問題集ファイルの選択" would choose
    // it (counted, created when new, the boxes set); a file that cannot be
    // used gives the usual message and leaves no file chosen.
    void openCollectionFile(const QString &path);

    // "問題集から印刷(&C)...": the dialog of the range and the count to a
    // page, then the print dialog; only while a collection file is chosen.
    void printCollectionSheets();

    // Closes and unloads every secondary window.
    void closeSecondaryWindows();

private:
    // Creates, shows, hides or destroys the secondary windows as the model says.
    void followWindowStates();
    // The focus taken to the board, and `sentence` said there once the main
    // window is active (a screen reader announces the arrival first, and
    // would cut a sentence said before it short).
    void arriveOnBoard(const QString &sentence);

    BoardModel m_model;
    History m_history{m_model}; // empty at start-up
    Seams m_seams;
    std::unique_ptr<frmSorabel> m_main;
    bool m_closing = false; // the main window is closing: nothing to arrive at
    QPointer<frmOption01> m_options;
    QPointer<frmVolAbout> m_about;
    QPointer<frmMondai> m_collection;
    WindowPlaces *m_places = nullptr; // a child of the main window
};

} // namespace sorabel
