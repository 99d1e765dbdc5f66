// The About window end to end: opening from the menu (not modal), its texts,
// places and etched rule, its keys, the system-information button with the
// seams' doubles, and the real lookup on PATH and the real launcher.
#include "about/sysinfo.h"
#include "sorabel_version.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "ui/platform/processlauncher.h"
#ifndef Q_OS_WIN
#include "ui/platform/sysinfolookup.h"
#endif
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sorabel;

namespace {

const QByteArray InfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QString Unavailable = QString::fromUtf16(SysInfoUnavailable);

#ifndef Q_OS_WIN
// Off Windows the lookup on PATH stands in for the registry, and a shell
// script for the system-information program; on Windows the real registry
// is checked by tests/windows/test_registry_win.cpp.

// An executable shell script at path that writes its own name into marker.
bool writeScript(const QString &path, const QString &marker)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\necho \"$0\" > '" + marker.toLocal8Bit() + "'\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Sets PATH for the life of the object.
class PathVariable
{
public:
    explicit PathVariable(const QString &value) : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", value.toLocal8Bit());
    }
    ~PathVariable() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};
#endif

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuOpensItNotModal();
    void texts();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void etchedRule();
    void keysPressOk_data();
    void keysPressOk();
    void reopeningBuildsItAfresh();
    void closingTheMainWindowClosesIt();
    void systemInformation_data();
    void systemInformation();

#ifndef Q_OS_WIN
    void lookupOnPath();
    void launcherTakesThePathAsOneArgument();
#endif

private:
    frmVolAbout *openFromMenu()
    {
        m_program->owner.mainWindow().findChild<QAction *>("mnuVolAbout")->trigger();
        return fixture::exposedWindow(m_program->owner.aboutWindow(), "About");
    }
    template <typename T = QWidget> T *aboutControl(const QString &name)
    {
        return fixture::control<T>(m_program->owner.aboutWindow(), name);
    }

    std::unique_ptr<fixture::ShownProgram> m_program;
};

void TestAbout::init()
{
    m_program = std::make_unique<fixture::ShownProgram>();
    QVERIFY(m_program->exposed());
}

void TestAbout::cleanup()
{
    m_program.reset();
}

void TestAbout::menuOpensItNotModal()
{
    QVERIFY(!m_program->owner.aboutWindow());
    frmVolAbout *about = openFromMenu();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // A dialog window of its own above the main window (kept off the task bar).
    QCOMPARE(about->windowType(), Qt::Dialog);
    QVERIFY(about->isWindow());
    QCOMPARE(about->parentWidget(), &m_program->owner.mainWindow());
    QVERIFY(
        !(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The main window goes on taking input while it is open.
    QTest::mouseClick(m_program->owner.mainWindow().findChild<QPushButton *>("btnAllClear"),
                      Qt::LeftButton);
    QCOMPARE(m_program->owner.model().text(Field::TB_NUN), QStringLiteral("3"));
    QVERIFY(about->isVisible());
}

void TestAbout::texts()
{
    frmVolAbout *about = openFromMenu();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("ソラベルのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(aboutControl<QLabel>("lblTitle")->text(), QStringLiteral("ソラベル"));
    // The version written once, in the build's project(VERSION).
    QCOMPARE(aboutControl<QLabel>("lblVersion")->text(),
             QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QStringLiteral(SORABEL_VERSION));
    QCOMPARE(QStringLiteral(SORABEL_VERSION), QStringLiteral("1.0.0"));
    QCOMPARE(aboutControl<QLabel>("lblDescription")->text(),
             QStringLiteral("ナンバープレースの解答をお手伝いします。"));
    QCOMPARE(aboutControl<QLabel>("lblDisclaimer")->text(),
             QStringLiteral("警告: あくまでも、自力を目指そう！！"));
    QCOMPARE(aboutControl<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
    QVERIFY(aboutControl<QPushButton>("cmdOK")->isDefault());
    QCOMPARE(aboutControl<QPushButton>("cmdSysInfo")->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    const QFont title = aboutControl<QLabel>("lblTitle")->font();
    QCOMPARE(title.pointSizeF(), 14.25);
    QVERIFY(title.bold());
    QCOMPARE(about->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0xFF));
    QCOMPARE(aboutControl<QLabel>("lblTitle")->palette().color(QPalette::WindowText),
             QColor(Qt::black));

    // The picture box takes the size of the program's icon.
    auto *icon = aboutControl<QLabel>("picIcon");
    QVERIFY(!icon->pixmap().isNull());
    QCOMPARE(icon->size(), QSize(32, 32));
    QVERIFY(!m_program->owner.mainWindow().windowIcon().isNull());
}

void TestAbout::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Twips divided by 15, edges rounded.
    QTest::newRow("picIcon") << "picIcon" << QRect(16, 16, 32, 32);
    QTest::newRow("lblTitle") << "lblTitle" << QRect(70, 16, 136, 32);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(216, 18, 126, 15);
    QTest::newRow("lblDescription") << "lblDescription" << QRect(64, 56, 259, 22);
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(64, 104, 202, 23);
    QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 103, 92, 23);
    QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 133, 92, 23);
}

void TestAbout::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QVERIFY(openFromMenu());
    QWidget *control = aboutControl(name);
    QCOMPARE(m_program->owner.aboutWindow()->size(), QSize(382, 159));
    if (name == QLatin1String("lblDisclaimer")) {
        // Wider than given when this system's font needs it, never narrower,
        // and never over the buttons.
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        QVERIFY(control->width() >= geometry.width());
        QVERIFY(control->width() >= control->sizeHint().width());
        QVERIFY(control->geometry().right() < aboutControl("cmdOK")->x());
        return;
    }
    QCOMPARE(control->geometry(), geometry);
}

void TestAbout::etchedRule()
{
    frmVolAbout *about = openFromMenu();
    QVERIFY(about);
    const QImage image = about->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    auto pixel = [&](int x, int y) {
        return QColor(image.pixel(qRound(x * ratio), qRound(y * ratio)));
    };
    // A grey line with a white one just below it, from the left margin to the right.
    for (int x : {7, 100, 376}) {
        QCOMPARE(pixel(x, 96), QColor(0x80, 0x80, 0x80));
        QCOMPARE(pixel(x, 97), QColor(Qt::white));
        QCOMPARE(pixel(x, 95), QColor(0x80, 0xFF, 0xFF));
        QCOMPARE(pixel(x, 98), QColor(0x80, 0xFF, 0xFF));
    }
    QCOMPARE(pixel(3, 96), QColor(0x80, 0xFF, 0xFF));
}

void TestAbout::keysPressOk_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << "cmdOK" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << "cmdOK" << int(Qt::Key_Enter);
    QTest::newRow("Esc") << "cmdOK" << int(Qt::Key_Escape);
    QTest::newRow("Enter on the other button") << "cmdSysInfo" << int(Qt::Key_Return);
    QTest::newRow("Esc on the other button") << "cmdSysInfo" << int(Qt::Key_Escape);
}

void TestAbout::keysPressOk()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QPointer<frmVolAbout> about = openFromMenu();
    QVERIFY(about);
    about->activateWindow();
    QVERIFY(fixture::waitForFocus(about));
    QPushButton *focused = aboutControl<QPushButton>(focus);
    focused->setFocus();
    bool okPressed = false;
    connect(aboutControl<QPushButton>("cmdOK"), &QPushButton::clicked, this,
            [&] { okPressed = true; });

    QTest::keyClick(focused, Qt::Key(key));

    QVERIFY(okPressed);
    QVERIFY(m_program->launcher.started.isEmpty());
    QVERIFY(m_program->messages.shown.isEmpty());
    QTRY_VERIFY(!about); // unloaded: destroyed, not only hidden
    QVERIFY(!m_program->owner.aboutWindow());
}

void TestAbout::reopeningBuildsItAfresh()
{
    QPointer<frmVolAbout> first = openFromMenu();
    QVERIFY(first);
    QCOMPARE(openFromMenu(), first.data()); // open already: the same window
    aboutControl<QPushButton>("cmdOK")->click();
    QTRY_VERIFY(!first);
    frmVolAbout *second = openFromMenu();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(aboutControl<QLabel>("lblTitle")->text(), QStringLiteral("ソラベル"));
}

void TestAbout::closingTheMainWindowClosesIt()
{
    QPointer<frmVolAbout> about = openFromMenu();
    QVERIFY(about);
    m_program->owner.mainWindow().close();
    QTRY_VERIFY(!about);
}

void TestAbout::systemInformation_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QStringList>("started");
    QTest::newRow("Alt+S, found") << QByteArray("C:\\Info\\info.exe") << true
                                  << QStringList{"C:\\Info\\info.exe"};
    QTest::newRow("click, found") << QByteArray("C:\\Info\\info.exe") << false
                                  << QStringList{"C:\\Info\\info.exe"};
    QTest::newRow("Alt+S, nothing found") << QByteArray() << true << QStringList{};
}

void TestAbout::systemInformation()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, alt);
    QFETCH(QStringList, started);
    if (!path.isEmpty())
        m_program->registry.setText(InfoKey, "PATH", path);
    frmVolAbout *about = openFromMenu();
    QVERIFY(about);
    about->activateWindow();
    QVERIFY(fixture::waitForFocus(about));

    if (alt)
        QTest::keyClick(about, Qt::Key_S, Qt::AltModifier);
    else
        QTest::mouseClick(aboutControl<QPushButton>("cmdSysInfo"), Qt::LeftButton);

    // A mnemonic presses its button the way a click looks: down, then up a moment later.
    const QStringList messages = started.isEmpty() ? QStringList{Unavailable} : QStringList{};
    QTRY_COMPARE(m_program->launcher.started.size() + m_program->messages.shown.size(), 1);
    QCOMPARE(m_program->launcher.started, started);
    QCOMPARE(m_program->messages.shown, messages);
    QVERIFY(m_program->owner.aboutWindow()); // the window stays open
}

#ifndef Q_OS_WIN
void TestAbout::lookupOnPath()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    SysInfoLookup lookup;
    fixture::RecordingLauncher launcher;
    fixture::RecordingMessages messages;
    {
        PathVariable path(bin.path());
        QString text;
        QVERIFY(!GetKeyValue(lookup, RegistryRoot::LocalMachine, QString(InfoKey), "PATH", text));
        StartSysInfo(lookup, launcher, messages);
        QVERIFY(launcher.started.isEmpty());
        QCOMPARE(messages.shown, QStringList{Unavailable});
    }

    const QString program = bin.filePath(QStringLiteral("hardinfo"));
    QVERIFY(writeScript(program, bin.filePath("marker")));
    PathVariable path(QStringLiteral("/nonexistent:") + bin.path());
    QString text;
    QVERIFY(GetKeyValue(lookup, RegistryRoot::LocalMachine, QString(InfoKey), "PATH", text));
    QCOMPARE(text, program);
    text = QStringLiteral("kept");
    QVERIFY(!GetKeyValue(lookup, RegistryRoot::LocalMachine,
                         "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", text));
    QCOMPARE(text, QString());
    messages.shown.clear();
    StartSysInfo(lookup, launcher, messages);
    QCOMPARE(launcher.started, QStringList{program});
    QVERIFY(messages.shown.isEmpty());
}

void TestAbout::launcherTakesThePathAsOneArgument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Spaces and shell syntax in the path are part of the file name.
    const QString marker = dir.filePath(QStringLiteral("marker"));
    const QString program = dir.filePath(QStringLiteral("system info; touch injected"));
    QVERIFY(writeScript(program, marker));
    ProcessLauncher launcher;

    QVERIFY(launcher.startProgram(program));
    auto written = [&marker] {
        QFile file(marker);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed()
                                              : QString();
    };
    QTRY_COMPARE(written(), program);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("injected"))));
    QVERIFY(!QFile::exists(QStringLiteral("injected")));

    QVERIFY(!launcher.startProgram(dir.filePath(QStringLiteral("missing program"))));
}
#endif

QTEST_MAIN(TestAbout)
#include "test_about.moc"
