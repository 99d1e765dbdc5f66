// Qt's own settings (the file dialog's folder history) are kept for one run:
// with RunSettings in place, a file dialog neither reads nor changes the
// user's QtProject.conf, writes its state into the run's folder, and that
// folder goes with the run.
#include "ui/platform/runsettings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace sorabel;

class TestRunSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileDialogKeepsNothingOfTheUsers();

private:
    QTemporaryDir m_home; // the user's configuration folder, as far as Qt knows
    QTemporaryDir m_visited;
    QString m_usersFile;
};

void TestRunSettings::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_visited.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
    // Qt reads the folder once, at its first settings object: none may have
    // come before, or the real home would be the one written to.
    m_usersFile = m_home.filePath(QStringLiteral("QtProject.conf"));
    QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(), m_usersFile);
    // Another Qt program's file dialog was last in m_visited.
    QSettings users(QSettings::UserScope, QStringLiteral("QtProject"));
    users.setValue(QStringLiteral("FileDialog/lastVisited"), QUrl::fromLocalFile(m_visited.path()));
    users.setValue(QStringLiteral("FileDialog/history"),
                   QStringList{QUrl::fromLocalFile(m_visited.path()).toString()});
}

void TestRunSettings::fileDialogKeepsNothingOfTheUsers()
{
    QFile before(m_usersFile);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray usersBytes = before.readAll();
    before.close();

    std::optional<RunSettings> run;
    run.emplace();
    const QString folder = run->folder();
    QVERIFY(QDir(folder).exists());
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog); // Qt's own, which keeps a history
        // It opens where the program was started, not in the other program's folder.
        QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir::current().canonicalPath());
        QVERIFY(!dialog.history().contains(m_visited.path()));
        dialog.setDirectory(m_visited.path());
    }
    // The dialog's state went to the run's folder, and the user's file is as it was.
    QVERIFY(QFile::exists(folder + QStringLiteral("/QtProject.conf")));
    QFile after(m_usersFile);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), usersBytes);

    run.reset();
    QVERIFY(!QDir(folder).exists());
}

QTEST_MAIN(TestRunSettings)
#include "test_runsettings.moc"
