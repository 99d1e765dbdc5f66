// CellEdit: one cell of the grid, Text1(index).
//
// Any mouse button pressed anywhere on the cell asks for cell entry before the
// press is handled further, so a click that only places the caret enters the
// selected digit too. A right press opens no context menu and a middle press
// never pastes the selection: both only enter.
#pragma once

#include <QLineEdit>

namespace sorabel {

class CellEdit : public QLineEdit
{
    Q_OBJECT
public:
    CellEdit(int index, QWidget *parent);
    int index() const { return m_index; }

signals:
    void entryRequested(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_index;
};

} // namespace sorabel
