// Announcer: says the result of a command to a screen reader.
//
// Built with Qt 6.8 or later, a sentence is Qt's announcement event: spoken
// by Orca without a "notification" before it, and raised through UI
// Automation on Windows, so that NVDA and Narrator hear it too. Qt 6.4 has no
// call that makes a screen reader speak. There an object of the
// accessible role Notification is spoken by Orca the moment it is shown,
// without the focus moving; the announcer is such an object: a widget of its
// window that no one sees (it draws nothing and lies beyond the window's
// client area), given the sentence, told of its new name and shown. The
// sentences come from the core
// (board/announcements.h); the announcer only says them.
//
// It is also the message sink of the commands it runs: a command that shows
// a message has told its result there, and no sentence follows.
#pragma once

#include "seams.h"

#include <QObject>
#include <QString>

#include <QWidget>

namespace sorabel {

// The widget an announcer shows: it draws nothing and holds the sentence.
class Notice : public QWidget
{
public:
    using QWidget::QWidget;
    QString sentence;
};

class Announcer : public QObject, public MessageSink
{
    Q_OBJECT
public:
    // Speaks in `window`; messages go on to `messages`.
    Announcer(QWidget *window, MessageSink &messages);
    // Speaks in `window`, for a window whose commands show no message.
    explicit Announcer(QWidget *window);

    // Says `text` once, now (an empty text says nothing).
    void say(const QString &text);
    // The text said last (for tests).
    QString lastSaid() const { return m_lastSaid; }

    // Runs `command` and then says what `sentence` gives, unless the command
    // showed a message through this sink.
    template <typename Command, typename Sentence> void run(Command &&command, Sentence &&sentence)
    {
        const int before = m_shown;
        command();
        if (m_shown == before)
            say(sentence());
    }

    void showMessage(const QString &text) override;

signals:
    void said(const QString &text);

private:
    Notice *m_notice;
    MessageSink *m_messages;
    QString m_lastSaid;
    int m_shown = 0;
};

// Every announcer's sentences in one place, as they are said: what a test
// hears where an announcement is an event that only a screen reader receives
// (Qt 6.8's).
class Announcements : public QObject
{
    Q_OBJECT
public:
    static Announcements &all();
signals:
    void said(const QString &text);
};

// Whether `object` is the widget of an announcer (which no other interface takes).
bool isAnnouncer(const QObject *object);

} // namespace sorabel
