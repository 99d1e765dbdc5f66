#include "ui/announcer.h"

#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace sorabel {

namespace {

MarkedWidgets &announcers()
{
    static auto *marked = new MarkedWidgets; // kept past every widget
    return *marked;
}

// The label as a notification: its text is its name.
class NotificationInterface : public QAccessibleWidget
{
public:
    explicit NotificationInterface(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (announcers().contains(object))
        return new NotificationInterface(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window, MessageSink &messages)
    : QObject(window), m_label(new QLabel(window)), m_messages(messages)
{
    m_label->setObjectName(QStringLiteral("announcer"));
    m_label->setFocusPolicy(Qt::NoFocus);
    // Beyond every client area, so it is never seen.
    m_label->setGeometry(-2000, -2000, 1, 1);
    m_label->hide();
    QAccessible::installFactory(factory);
    markAndRenew<NotificationInterface>(announcers(), m_label);
}

void Announcer::say(const QString &text)
{
    if (text.isEmpty())
        return;
    m_lastSaid = text;
    // Shown anew for every sentence, the same one again too.
    m_label->hide();
    m_label->setText(text);
    m_label->show();
    emit said(text);
}

void Announcer::showMessage(const QString &text)
{
    ++m_shown;
    m_messages.showMessage(text);
}

bool isAnnouncer(const QObject *object)
{
    return announcers().contains(object);
}

} // namespace sorabel
