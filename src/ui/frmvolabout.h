// frmVolAbout: the About window. It shows the program's title, version,
// description and warning, and starts the system-information program.
#pragma once

#include <QWidget>

class QPushButton;

namespace sorabel {

class Announcer;
class Launcher;
class MessageSink;
class Registry;

class frmVolAbout : public QWidget
{
    Q_OBJECT
public:
    // A window of its own above parent, not modal; it is destroyed when closed.
    frmVolAbout(Registry &registry, Launcher &launcher, MessageSink &messages,
                QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter and Esc press cmdOK.
    void keyPressEvent(QKeyEvent *event) override;
    // Activated the first time, the window reads its texts to a screen reader.
    bool event(QEvent *event) override;

private:
    QPushButton *m_ok = nullptr; // cmdOK
    Announcer *m_announcer = nullptr;
    QString m_content; // the title, version, description and warning
    bool m_read = false;
};

} // namespace sorabel
