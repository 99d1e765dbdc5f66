// The program's four windows as a screen reader meets them: each window
// opened as its user opens it, and the accessibility interfaces of their
// controls, for the accessibility tests.
#pragma once

#include "ui/formowner.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QTest>
#include <memory>

namespace sorabel::fixture {

inline QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

inline QString nameOf(QWidget *widget)
{
    return accessible(widget)->text(QAccessible::Name);
}

// A "window" column and a row for each of the four windows, by the names
// AccessibleWindows::windowNamed() takes.
inline void addWindowRows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("options window") << QStringLiteral("options");
    QTest::newRow("About window") << QStringLiteral("about");
    QTest::newRow("collection window") << QStringLiteral("collection");
}

// A test class's view of the program: start() in init(), stop() in cleanup().
class AccessibleWindows
{
protected:
    bool start()
    {
        m_program = std::make_unique<ShownProgram>();
        m_owner = &m_program->owner;
        return m_program->exposed();
    }
    void stop()
    {
        m_owner = nullptr;
        m_program.reset();
    }

    QWidget *mainControl(const QString &name) { return control(&m_owner->mainWindow(), name); }

    // "main", "options", "about" or "collection", opened from the main window.
    QWidget *windowNamed(const QString &window)
    {
        QWidget *opened = &m_owner->mainWindow();
        if (window == QStringLiteral("options")) {
            m_owner->mainWindow().findChild<QAction *>(QStringLiteral("OPT_INF"))->trigger();
            opened = m_owner->optionsWindow();
        } else if (window == QStringLiteral("about")) {
            m_owner->mainWindow().findChild<QAction *>(QStringLiteral("mnuVolAbout"))->trigger();
            opened = m_owner->aboutWindow();
        } else if (window == QStringLiteral("collection")) {
            QTest::mouseClick(mainControl(QStringLiteral("Command21")), Qt::LeftButton);
            opened = m_owner->collectionWindow();
        }
        return exposedWindow(opened, qPrintable(window));
    }
    static QWidget *clientOf(QWidget *window)
    {
        auto *main = qobject_cast<frmSorabel *>(window);
        return main ? main->centralWidget() : window;
    }

    std::unique_ptr<ShownProgram> m_program;
    FormOwner *m_owner = nullptr;
};

} // namespace sorabel::fixture
