// CellEdit: one cell of the grid, Text1(index).
//
// Any mouse button pressed anywhere on the cell asks for cell entry before the
// press is handled further, so a click that only places the caret enters the
// selected digit too. A right press opens no context menu and a middle press
// never pastes the selection: both only enter. A double click is two presses
// and selects nothing, so no highlight covers the cell's colour.
//
// A cell is one line: text pasted, dropped or committed by an input method
// keeps only its first line. A read-only cell takes no text from an input
// method either (a read-only line edit would still insert what one commits),
// and tells of a key typed on it that a writable cell would take.
//
// An empty cell draws the candidates it is given as small digits in a 3 x 3
// layout, 1 top left to 9 bottom right, in black or white, whichever stands
// out more from the cell's colour; a cell holding a text shows its text only.
#pragma once

#include "board/candidates.h"

#include <QLineEdit>

namespace sorabel {

class CellEdit : public QLineEdit
{
    Q_OBJECT
public:
    CellEdit(int index, QWidget *parent);
    int index() const { return m_index; }
    // The candidates it shows while it is empty.
    Candidates candidates() const { return m_candidates; }
    void setCandidates(Candidates candidates);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void entryRequested(int index);
    // A key that would change the text was typed on a read-only cell.
    void typingRefused(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    int m_index;
    Candidates m_candidates = NoCandidates;
};

} // namespace sorabel
