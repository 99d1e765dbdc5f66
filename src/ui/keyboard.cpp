#include "ui/keyboard.h"

#include "board/announcements.h"
#include "board/candidates.h"
#include "board/grid.h"
#include "board/history.h"
#include "lists/puzzletext.h"
#include "ui/announcer.h"
#include "ui/celledit.h"
#include "ui/frmsorabel.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace sorabel {

BoardKeys::BoardKeys(frmSorabel &window, History &history)
    : QObject(&window), m_window(window), m_history(history)
{
    // Each judgement button's tool tip names its key.
    for (int d = 1; d <= 9; ++d)
        window.judgementButton(d)->setToolTip(QStringLiteral("数字 %1 の判定（F%1 キー）").arg(d));
    // Keystrokes in one cell are one step until the focus moves on.
    connect(qApp, &QApplication::focusChanged, this, [this] { m_history.endTypingRun(); });
    qApp->installEventFilter(this);
}

bool BoardKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (pressButton(widget, key))
        return true;
    if (widget->window() != &m_window)
        return false;
    return handleKey(widget, key);
}

namespace {

// A window whose Enter presses its default button, wherever the focus is: a
// dialog, or a window with a default button (the About window's "OK").
bool hasDefaultButton(const QWidget *window)
{
    if (qobject_cast<const QDialog *>(window))
        return true;
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton *button) { return button->isDefault(); });
}

} // namespace

bool BoardKeys::pressButton(QWidget *receiver, const QKeyEvent &key)
{
    const int code = key.key();
    auto *button = qobject_cast<QPushButton *>(receiver);
    if (!button || (code != Qt::Key_Return && code != Qt::Key_Enter) ||
        (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        hasDefaultButton(receiver->window()))
        return false;
    if (!key.isAutoRepeat())
        button->click();
    return true;
}

bool BoardKeys::handleKey(QObject *receiver, const QKeyEvent &key)
{
    // Keys of the keypad carry its modifier; they count as the plain keys.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const bool controlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const int code = key.key();

    if (plain && code >= Qt::Key_F1 && code <= Qt::Key_F9) {
        if (!key.isAutoRepeat())
            judge(code - Qt::Key_F1 + 1);
        return true;
    }
    if (control && code == Qt::Key_Z) {
        restore(false);
        return true;
    }
    if ((control && code == Qt::Key_Y) || (controlShift && code == Qt::Key_Z)) {
        restore(true);
        return true;
    }
    if (controlShift && code == Qt::Key_V) {
        if (!key.isAutoRepeat())
            pastePuzzle();
        return true;
    }
    if (controlShift && code == Qt::Key_C) {
        copyBoard();
        return true;
    }
    if (control && code >= Qt::Key_0 && code <= Qt::Key_9) {
        if (auto *cell = qobject_cast<CellEdit *>(receiver)) {
            if (!key.isAutoRepeat())
                markCandidate(cell, code - Qt::Key_0);
            return true;
        }
    }
    if (plain && (code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_Left ||
                  code == Qt::Key_Right)) {
        if (auto *cell = qobject_cast<CellEdit *>(receiver))
            return moveFrom(cell, code);
    }
    return false;
}

void BoardKeys::judge(int digit)
{
    // Hidden judgement buttons take no key; the user hears why.
    if (m_window.model().judgementButtonsVisible())
        m_window.judgementButton(digit)->click();
    else
        m_window.announcer().say(judgementOffSentence());
}

void BoardKeys::restore(bool redo)
{
    const BoardPicture before = BoardPicture::of(m_window.model());
    const bool done = redo ? m_history.redo() : m_history.undo();
    m_window.announcer().say(restoreSentence(before, m_window.model(), redo, done));
}

bool BoardKeys::moveFrom(CellEdit *cell, int key)
{
    // A cell arrived at has its whole text selected: it stands at both ends.
    const bool whole = cell->hasSelectedText() && cell->selectedText() == cell->text();
    const bool atStart = whole || cell->cursorPosition() == 0;
    const bool atEnd = whole || cell->cursorPosition() == cell->text().size();
    const int cellNo = cell->index() + 1;
    int target = -1;
    switch (key) {
    case Qt::Key_Up:
        target = CellIndex(neighbourCell(cellNo, Step::Up));
        break;
    case Qt::Key_Down:
        target = CellIndex(neighbourCell(cellNo, Step::Down));
        break;
    case Qt::Key_Left:
        if (atStart)
            target = CellIndex(neighbourCell(cellNo, Step::Left));
        break;
    case Qt::Key_Right:
        if (atEnd)
            target = CellIndex(neighbourCell(cellNo, Step::Right));
        break;
    }
    if (target < 0)
        return false; // the caret moves inside the text
    // The cell is entered as by Tab: its text selected, so a digit typed
    // replaces it, and nothing written.
    // Selected before the focus moves, so that a screen reader hears the
    // selection with the cell and not once more after it.
    CellEdit *next = m_window.cellBox(target);
    next->selectAll();
    next->setFocus(Qt::OtherFocusReason);
    return true;
}

void BoardKeys::pastePuzzle()
{
    Announcer &announcer = m_window.announcer();
    bool pasted = false;
    announcer.run(
        [&] {
            pasted = PastePuzzle(m_window.model(), QGuiApplication::clipboard()->text(), announcer);
        },
        [&] { return pasted ? pasteSentence(m_window.model()) : QString(); });
}

void BoardKeys::markCandidate(CellEdit *cell, int digit)
{
    BoardModel &model = m_window.model();
    const int index = cell->index();
    if (digit == 0) {
        ClearCellCandidates(model, index);
        m_window.announcer().say(cellCandidatesClearedSentence());
        return;
    }
    const bool toggled = ToggleCandidate(model, index, digit);
    m_window.announcer().say(candidateToggleSentence(model, index, digit, toggled));
}

void BoardKeys::copyBoard()
{
    QGuiApplication::clipboard()->setText(boardLine(m_window.model()));
}

} // namespace sorabel
