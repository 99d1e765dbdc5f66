// The file dialog seam: where the dialog opens, and that Qt's own record of
// the dialog is left as it was found.
#include "ui/platform/filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

namespace {

// The user's settings in a folder of the test's own (read by Qt at the first
// QSettings, so set before the application exists).
QTemporaryDir &configFolder()
{
    static QTemporaryDir folder;
    return folder;
}
void useOwnConfig()
{
    qputenv("XDG_CONFIG_HOME", configFolder().path().toLocal8Bit());
}
Q_CONSTRUCTOR_FUNCTION(useOwnConfig)

// Where QSettings keeps the toolkit's settings, and what it holds there.
#ifndef Q_OS_WIN
QString settingsFile()
{
    return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
}
#endif
QStringList allSettings()
{
    return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).allKeys();
}

QStringList recordKeys()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    return settings.allKeys();
}

void removeRecord()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.remove(QStringLiteral("FileDialog"));
}

// A dialog of the toolkit, shown and closed as the seam's is.
void openAndCloseDialog()
{
    QFileDialog dialog;
    dialog.setDirectory(QDir::tempPath());
    dialog.show();
    QCoreApplication::processEvents();
    dialog.reject();
}

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void startingFolder_data();
    void startingFolder();
    void dialogWritesItsRecord();
    void noRecordLeftWhereThereWasNone();
    void anotherProgramsRecordKept();
};

void TestFileDialog::startingFolder_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("expected");
    const QString program = QCoreApplication::applicationDirPath();
    const QString documents = QDir::tempPath() + QStringLiteral("/Documents");
    const QString elsewhere = QDir::tempPath() + QStringLiteral("/puzzles");
    QTest::newRow("the program's folder") << program << documents << documents;
    QTest::newRow("the program's folder, written otherwise")
        << program + QStringLiteral("/./") << documents << documents;
    QTest::newRow("another folder") << elsewhere << documents << elsewhere;
    QTest::newRow("a folder within the program's")
        << program + QStringLiteral("/platforms") << documents
        << program + QStringLiteral("/platforms");
    QTest::newRow("no documents folder") << program << QString() << program;
#ifdef Q_OS_WIN
    QTest::newRow("the program's folder in other letter case")
        << program.toUpper() << documents << documents;
#endif
}

void TestFileDialog::startingFolder()
{
    QFETCH(QString, proposed);
    QFETCH(QString, documents);
    QFETCH(QString, expected);
    QCOMPARE(sorabel::startingFolder(proposed, QCoreApplication::applicationDirPath(), documents),
             expected);
}

// What the seam undoes: without it the dialog leaves its record behind.
void TestFileDialog::dialogWritesItsRecord()
{
    removeRecord();
    openAndCloseDialog();
    QVERIFY(!recordKeys().isEmpty());
    removeRecord();
}

void TestFileDialog::noRecordLeftWhereThereWasNone()
{
    removeRecord();
#ifndef Q_OS_WIN
    QFile::remove(settingsFile());
#endif
    {
        const sorabel::FileDialogRecordKept kept;
        openAndCloseDialog();
    }
    QCOMPARE(recordKeys(), QStringList());
    QCOMPARE(allSettings(), QStringList());
#ifndef Q_OS_WIN
    QVERIFY2(!QFileInfo::exists(settingsFile()), qPrintable(settingsFile()));
#endif
}

void TestFileDialog::anotherProgramsRecordKept()
{
    removeRecord();
    const QString lastVisited = QUrl::fromLocalFile(configFolder().path()).toString();
    const QStringList history{QStringLiteral("file:///one"), QStringLiteral("file:///two")};
    {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        settings.beginGroup(QStringLiteral("FileDialog"));
        settings.setValue(QStringLiteral("lastVisited"), lastVisited);
        settings.setValue(QStringLiteral("history"), history);
    }
    {
        const sorabel::FileDialogRecordKept kept;
        openAndCloseDialog();
    }
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    QCOMPARE(settings.allKeys(),
             (QStringList{QStringLiteral("history"), QStringLiteral("lastVisited")}));
    QCOMPARE(settings.value(QStringLiteral("lastVisited")).toString(), lastVisited);
    QCOMPARE(settings.value(QStringLiteral("history")).toStringList(), history);
    settings.endGroup();
    settings.remove(QStringLiteral("FileDialog"));
}

QTEST_MAIN(TestFileDialog)
#include "test_filedialog.moc"
