// Where the secondary windows open: beside the main window where the screen
// has room, and where the user last put them during the run.
#include "options/optionswindow.h"
#include "ui/formowner.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "ui/windowplace.h"
#include "windowfixture.h"

#include <QAction>
#include <QtTest>

using namespace sorabel;

class TestWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void besideMainWindow_data();
    void besideMainWindow();
    void optionsWindowOpensClearOfTheMainWindow();
    void windowsComeBackWhereTheUserLeftThem();
};

void TestWindowPlace::besideMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1280, 1024);
    const QSize collection(560, 420);
    QTest::newRow("to the right, level with the top")
        << QRect(100, 292, 465, 453) << collection << screen << QPoint(565, 292);
    QTest::newRow("to the left where the right has no room")
        << QRect(700, 100, 465, 453) << collection << screen << QPoint(140, 100);
    QTest::newRow("below where neither side has room")
        << QRect(400, 50, 465, 453) << collection << screen << QPoint(400, 503);
    QTest::newRow("above where only that has room")
        << QRect(400, 560, 465, 453) << collection << screen << QPoint(400, 140);
    QTest::newRow("raised to stay on the screen")
        << QRect(0, 800, 465, 200) << collection << screen << QPoint(465, 604);
    QTest::newRow("no room anywhere: at the right edge, over the right of the main window")
        << QRect(100, 100, 1000, 800) << collection << screen << QPoint(720, 100);
    QTest::newRow("a second screen to the right of the first")
        << QRect(1400, 292, 465, 453) << collection << QRect(1280, 0, 1920, 1080)
        << QPoint(1865, 292);
}

void TestWindowPlace::besideMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(sorabel::besideMainWindow(main, size, screen), expected);
}

void TestWindowPlace::optionsWindowOpensClearOfTheMainWindow()
{
    fixture::ShownProgram program;
    QVERIFY(program.exposed());
    QWidget &main = program.owner.mainWindow();
    main.move(20, 10);
    QTRY_COMPARE(main.pos(), QPoint(20, 10));
    main.findChild<QAction *>("OPT_INF")->trigger();
    frmOption01 *options = fixture::exposedWindow(program.owner.optionsWindow(), "options");
    QVERIFY(options);
    QVERIFY2(!options->frameGeometry().intersects(main.frameGeometry()),
             qPrintable(
                 QStringLiteral("%1,%2 over the main window").arg(options->x()).arg(options->y())));
}

void TestWindowPlace::windowsComeBackWhereTheUserLeftThem()
{
    fixture::ShownProgram program;
    QVERIFY(program.exposed());
    QWidget &main = program.owner.mainWindow();
    main.findChild<QAction *>("OPT_INF")->trigger();
    frmOption01 *options = fixture::exposedWindow(program.owner.optionsWindow(), "options");
    QVERIFY(options);
    options->move(37, 41); // where the user drags it
    QTRY_COMPARE(options->pos(), QPoint(37, 41));
    CloseOptionsWindow(program.owner.model()); // unloaded: a new window next time
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!program.owner.optionsWindow());
    main.findChild<QAction *>("OPT_INF")->trigger();
    options = fixture::exposedWindow(program.owner.optionsWindow(), "options");
    QVERIFY(options);
    QCOMPARE(options->pos(), QPoint(37, 41));

    program.owner.showAbout();
    frmVolAbout *about = fixture::exposedWindow(program.owner.aboutWindow(), "About");
    QVERIFY(about);
    about->move(60, 70);
    QTRY_COMPARE(about->pos(), QPoint(60, 70));
    delete about;
    program.owner.showAbout();
    about = fixture::exposedWindow(program.owner.aboutWindow(), "About");
    QVERIFY(about);
    QCOMPARE(about->pos(), QPoint(60, 70));
}

QTEST_MAIN(TestWindowPlace)
#include "test_windowplace.moc"
