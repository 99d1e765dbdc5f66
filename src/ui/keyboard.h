// BoardKeys: playing from the keyboard in the main window.
//
//  * F1 .. F9 press btnSuujiHantei(1) .. (9) while the judgement buttons are
//    shown, wherever the focus is in the window.
//  * Up and Down move to the cell above or below, wrapping within the column;
//    Left and Right move to the neighbouring cell of the row, wrapping within
//    it, when the caret stands at the start or end of the cell's text or the
//    whole text is selected (as in a cell just arrived at), and move the caret
//    otherwise. The cell arrived at has its text selected, as after Tab.
//  * Enter and the keypad's Enter press the focused button, as Space does,
//    in every window of the program that has no default button of its own.
//  * Ctrl+Z undoes the last change to the board, Ctrl+Y and Ctrl+Shift+Z redo
//    it, in place of a cell's own undo.
//  * Ctrl+Shift+V puts a puzzle from the clipboard on the board, Ctrl+Shift+C
//    copies the board as one line. Ctrl+V and Ctrl+C keep their meaning.
//  * Ctrl+1 .. Ctrl+9, of the main row or the keypad, add or take away that
//    candidate in the cell with the focus; Ctrl+0 takes all of its own away.
//
// The keys are taken before the focused control sees them, so a cell never
// handles them itself. Each key forwards to the control or core operation
// that a click would run.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace sorabel {

class CellEdit;
class History;
class frmSorabel;

class BoardKeys : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the window, whose child it becomes.
    // Its commands' results and messages go through the window's announcer.
    BoardKeys(frmSorabel &window, History &history);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressButton(QWidget *receiver, const QKeyEvent &key);
    bool handleKey(QObject *receiver, const QKeyEvent &key);
    void judge(int digit);
    void restore(bool redo);
    bool moveFrom(CellEdit *cell, int key);
    void pastePuzzle();
    void copyBoard();
    void markCandidate(CellEdit *cell, int digit);

    frmSorabel &m_window;
    History &m_history;
};

} // namespace sorabel
