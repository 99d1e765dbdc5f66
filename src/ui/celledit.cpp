#include "ui/celledit.h"

#include <QMouseEvent>

namespace sorabel {

CellEdit::CellEdit(int index, QWidget *parent) : QLineEdit(parent), m_index(index)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignCenter);
}

void CellEdit::mousePressEvent(QMouseEvent *event)
{
    emit entryRequested(m_index);
    if (event->button() == Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
    } else {
        setFocus(Qt::MouseFocusReason);
        event->accept();
    }
}

void CellEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle release is where a line edit would paste the X selection.
    if (event->button() == Qt::LeftButton)
        QLineEdit::mouseReleaseEvent(event);
    else
        event->accept();
}

void CellEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is two presses to the user: the second enters again.
    emit entryRequested(m_index);
    if (event->button() == Qt::LeftButton)
        QLineEdit::mouseDoubleClickEvent(event);
    else
        event->accept();
}

} // namespace sorabel
