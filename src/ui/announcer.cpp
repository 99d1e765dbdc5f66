#include "ui/announcer.h"

#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace sorabel {

namespace {

MarkedWidgets &announcers()
{
    static auto *marked = new MarkedWidgets; // kept past every widget
    return *marked;
}

// The widget as a notification: the sentence is its name.
class NotificationInterface : public QAccessibleWidget
{
public:
    explicit NotificationInterface(Notice *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Notice *>(widget())->sentence;
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (announcers().contains(object))
        return new NotificationInterface(static_cast<Notice *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window, MessageSink &messages) : Announcer(window)
{
    m_messages = &messages;
}

Announcer::Announcer(QWidget *window)
    : QObject(window), m_notice(new Notice(window)), m_messages(nullptr)
{
    m_notice->setObjectName(QStringLiteral("announcer"));
    m_notice->setFocusPolicy(Qt::NoFocus);
    // Beyond every client area, so it is never seen.
    m_notice->setGeometry(-2000, -2000, 1, 1);
    m_notice->hide();
    QAccessible::installFactory(factory);
    markAndRenew<NotificationInterface>(announcers(), m_notice);
}

void Announcer::say(const QString &text)
{
    if (text.isEmpty())
        return;
    m_lastSaid = text;
    m_notice->sentence = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(m_notice->window(), text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Shown anew for every sentence, the same one again too. The new name is
    // told first: a screen reader that keeps names (Orca 48) would read the
    // one it read last time.
    m_notice->hide();
    QAccessibleEvent nameChanged(m_notice, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    m_notice->show();
#endif
    emit said(text);
    emit Announcements::all().said(text);
}

void Announcer::showMessage(const QString &text)
{
    ++m_shown;
    if (m_messages)
        m_messages->showMessage(text);
}

Announcements &Announcements::all()
{
    static auto *all = new Announcements; // kept past every announcer
    return *all;
}

bool isAnnouncer(const QObject *object)
{
    return announcers().contains(object);
}

} // namespace sorabel
