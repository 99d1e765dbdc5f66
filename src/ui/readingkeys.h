// ReadingKeys: reading the board and reaching its commands without the Tab
// ring, wherever the focus is in the main window.
//
//  * Alt+R, Alt+C, Alt+B read the row, column or box of the cell last
//    focused at once ("1行：4、空、空、…"; 1行1列 before any).
//  * Alt+G, then the row's digit and the column's digit, goes to that cell.
//  * Esc goes back to the board: to the cell last focused, or 1行1列.
//  * Alt+S "和　45", Alt+D "同じ数字", Alt+A "縦横領域", Alt+L "最終数字",
//    Ctrl+P "印　刷": each presses its button, as a click would.
//
// None of these is a key of the window's menus, of the other keys
// (ui/keyboard.h), or of the screen reader, whose commands take its own
// modifier (Insert or Caps Lock) or the keypad.
#pragma once

#include <QObject>

class QKeyEvent;

namespace sorabel {

class frmSorabel;

class ReadingKeys : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the window, whose child it becomes.
    explicit ReadingKeys(frmSorabel &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(const QKeyEvent &key);
    bool goTo(const QKeyEvent &key);
    void press(const char *button);

    frmSorabel &m_window;
    int m_goTo = 0; // 0: no Alt+G; -1: waiting for the row; 1..9: the row, waiting for the column
};

} // namespace sorabel
