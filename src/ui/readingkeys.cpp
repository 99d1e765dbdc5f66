#include "ui/readingkeys.h"

#include "board/announcements.h"
#include "board/cellspeech.h"
#include "board/grid.h"
#include "ui/announcer.h"
#include "ui/celledit.h"
#include "ui/frmsorabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace sorabel {

ReadingKeys::ReadingKeys(frmSorabel &window) : QObject(&window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool ReadingKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    return handleKey(*static_cast<QKeyEvent *>(event));
}

void ReadingKeys::press(const char *name)
{
    m_window.ensureToolsBuilt();
    auto *button = m_window.findChild<QPushButton *>(QString::fromLatin1(name));
    if (button && button->isVisible())
        button->click();
    else
        m_window.announcer().say(commandHiddenSentence());
}

bool ReadingKeys::goTo(const QKeyEvent &key)
{
    const int code = key.key();
    const int digit = code >= Qt::Key_1 && code <= Qt::Key_9 ? code - Qt::Key_0 : 0;
    if (digit == 0) {
        m_goTo = 0;
        m_window.announcer().say(goToSentence(0, 0));
        return code == Qt::Key_Escape;
    }
    if (m_goTo < 0) {
        m_goTo = digit;
        m_window.announcer().say(goToSentence(digit, 0));
        return true;
    }
    const int row = m_goTo;
    m_goTo = 0;
    CellEdit *cell = m_window.cellBox(CellIndex(CellNo(row, digit)));
    cell->selectAll();
    cell->setFocus(Qt::OtherFocusReason);
    return true;
}

bool ReadingKeys::handleKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    if (code == Qt::Key_Alt || code == Qt::Key_Shift || code == Qt::Key_Control)
        return false;
    if (m_goTo != 0)
        return goTo(key);
    if (key.isAutoRepeat())
        return false;
    if (modifiers == Qt::NoModifier && code == Qt::Key_Escape) {
        m_window.focusBoard();
        return true;
    }
    if (modifiers == Qt::ControlModifier && code == Qt::Key_P) {
        press("btn99PRINT");
        return true;
    }
    if (modifiers != Qt::AltModifier)
        return false;
    const int cellNo = m_window.lastCell()->index() + 1;
    switch (code) {
    case Qt::Key_R:
        m_window.announcer().say(unitReading(m_window.model(), rowUnitIndex(rowOf(cellNo))));
        return true;
    case Qt::Key_C:
        m_window.announcer().say(unitReading(m_window.model(), columnUnitIndex(columnOf(cellNo))));
        return true;
    case Qt::Key_B:
        m_window.announcer().say(unitReading(m_window.model(), boxUnitIndex(boxOf(cellNo))));
        return true;
    case Qt::Key_G:
        m_goTo = -1;
        m_window.announcer().say(goToSentence(-1, 0));
        return true;
    case Qt::Key_S:
        press("Command33");
        return true;
    case Qt::Key_D:
        press("Command35");
        return true;
    case Qt::Key_A:
        press("Command41(1)");
        return true;
    case Qt::Key_L:
        press("btnNO_NUM_OK");
        return true;
    default:
        return false;
    }
}

} // namespace sorabel
