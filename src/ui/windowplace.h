// Where the secondary windows (options, collection, About) open: beside the
// main window, clear of its board, and where the user last put them during
// the run.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace sorabel {

// The top-left corner of a window frame of `size` that opens beside the main
// window's frame `main`: to its right, else to its left, else below, else
// above, on the first side where the screen's available area `screen` has
// room, level with the main window's top (or left) as far as the screen
// allows. Where no side has room, at the screen's right edge, as far down as
// the window fits, so that it covers the least of the main window's left
// part, where the board is.
QPoint besideMainWindow(const QRect &main, const QSize &size, const QRect &screen);

// Opens each secondary window where it belongs, and follows the user's moves
// of it: a window opened again during the run (the same one or a new one of
// the same kind) comes back where the user left it, kept on the screen.
class WindowPlaces : public QObject
{
public:
    explicit WindowPlaces(QWidget &mainWindow);

    // Places `window` before it is shown for the first time; `kind` names
    // which window it is, for the windows made anew each time.
    void place(QWidget *window, const QString &kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_main;
    QHash<QString, QPoint> m_left; // where the user left each kind of window
};

} // namespace sorabel
