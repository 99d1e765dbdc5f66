#include "ui/celledit.h"

#include "board/readings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <unordered_map>

namespace sorabel {

namespace {

// The text up to its first line break.
QString firstLine(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return text.left(i);
    }
    return text;
}

// WCAG's relative luminance of a colour.
double luminance(const QColor &color)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// Black or white, whichever contrasts more with the background.
QColor markColor(const QColor &background)
{
    const double l = luminance(background);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

// The marks of one set of candidates for a cell of `size`, on a transparent
// ground: inside the frame, in three rows and columns of equal room. Each
// picture is drawn once and kept, so a board full of marks paints about as
// fast as an empty one.
QPixmap marksPicture(Candidates candidates, const QColor &ink, const QSize &size, qreal ratio,
                     const QFont &font)
{
    // Never freed, so that no picture outlives the application only to be
    // destroyed after it at exit.
    static auto &pictures = *new std::unordered_map<quint64, QPixmap>;
    const quint64 key = quint64(candidates) | quint64(ink == Qt::black) << 10 |
                        quint64(size.width() & 0xFFF) << 11 | quint64(size.height() & 0xFFF) << 23 |
                        quint64(qRound(ratio * 100) & 0xFFFF) << 35;
    if (const auto found = pictures.find(key); found != pictures.end())
        return found->second;

    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const QRectF room = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2.5, 1.5, -2.5, -2.5);
    const double w = room.width() / 3;
    const double h = room.height() / 3;
    QFont small = font;
    small.setPixelSize(qMax(6, int(h * 0.95)));
    small.setBold(true);
    QPainter painter(&picture);
    painter.setFont(small);
    painter.setPen(ink);
    for (int d = 1; d <= 9; ++d) {
        if (!(candidates & candidateBit(d)))
            continue;
        const QRectF place(room.left() + (d - 1) % 3 * w, room.top() + (d - 1) / 3 * h, w, h);
        painter.drawText(place, Qt::AlignCenter, QString(QChar(u'0' + d)));
    }
    painter.end();
    pictures.emplace(key, picture);
    return picture;
}

} // namespace

CellEdit::CellEdit(int index, QWidget *parent) : QLineEdit(parent), m_index(index)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignCenter);
}

QVariant CellEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods ask before they compose: a read-only cell takes nothing.
    if (query == Qt::ImEnabled && isReadOnly())
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void CellEdit::setCandidates(Candidates candidates)
{
    if (m_candidates == candidates)
        return;
    m_candidates = candidates;
    update();
}

void CellEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (m_candidates == NoCandidates || IsFilled(text()))
        return;
    const QColor ink = markColor(palette().color(QPalette::Base));
    QPainter painter(this);
    painter.drawPixmap(0, 0, marksPicture(m_candidates, ink, size(), devicePixelRatioF(), font()));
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
    // The entry's text is selected, as in a cell reached with Tab or an
    // arrow, so that a digit typed next replaces it instead of joining the
    // blank's spaces. Selected once the button is up: a drag of the pressed
    // button would otherwise change the selection again, and the line edit's
    // release would copy it to the X selection.
    selectAll();
}

void CellEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is two presses to the user: the second enters again and
    // places the caret, where a line edit would select the word.
    mousePressEvent(event);
}

void CellEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            insert(firstLine(QGuiApplication::clipboard()->text()));
        event->accept();
        return;
    }
    const bool edits = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (isReadOnly() && (edits || event->key() == Qt::Key_Backspace ||
                         event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut)))
        emit typingRefused(m_index);
    QLineEdit::keyPressEvent(event);
}

void CellEdit::dropEvent(QDropEvent *event)
{
    const QString text = event->mimeData()->text();
    const QString line = firstLine(text);
    if (line == text) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(line);
    QDropEvent drop(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                    event->modifiers());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void CellEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        event->accept();
        return;
    }
    const QString commit = event->commitString();
    const QString line = firstLine(commit);
    if (line == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent oneLine(event->preeditString(), event->attributes());
    oneLine.setCommitString(line, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&oneLine);
}

} // namespace sorabel
