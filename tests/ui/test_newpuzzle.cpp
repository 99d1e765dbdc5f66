// The menu "新しい問題" in the real main window, with stand-ins for qqwing on
// PATH (a script printing a fixed line, one printing nothing, one that fails,
// one that hangs) so that nothing depends on chance or on the real program;
// one test runs the real qqwing where it is installed.
#include "board/boardmodel.h"
#include "board/candidates.h"
#include "board/history.h"
#include "board/newpuzzle.h"
#include "board/readings.h"
#include "keyfixture.h"
#include "ui/announcer.h"
#include "ui/frmsorabel.h"
#include "ui/platform/generatorprocess.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

const QString Line = QStringLiteral(
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..");

// A script standing in for qqwing, written into `dir`.
void writeStandIn(const QString &dir, const QByteArray &body)
{
    QFile script(dir + QStringLiteral("/qqwing"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestNewPuzzle : public QObject, private KeyTestBase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void eachLevel_data();
    void eachLevel();
    void failures_data();
    void failures();
    void besideTheProgram();
    void realGenerator();

private:
    QAction *item(const QString &qqwingName)
    {
        return m_program->owner.mainWindow().findChild<QAction *>(
            QStringLiteral("mnuShinkiMondai") + qqwingName);
    }
    QMenu *menu()
    {
        return m_program->owner.mainWindow().findChild<QMenu *>(QStringLiteral("mnuShinkiMondai"));
    }
    Announcer &announcer() { return m_program->owner.mainWindow().announcer(); }
    // Waits until the run that the menu started has ended.
    bool waitForRun(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return menu()->isEnabled(); }, ms);
    }

    QByteArray m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestNewPuzzle::init()
{
    m_path = qgetenv("PATH");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only the stand-in's folder: the real qqwing is out of reach.
    qputenv("PATH", QFile::encodeName(m_dir->path()));
    m_program = std::make_unique<ActiveProgram>();
    QVERIFY(m_program->ready());
    // A board in play: a digit, a candidate, a number and diagonal mode.
    model().setCellText(0, QStringLiteral("4"));
    model().setCandidates(1, candidateBit(2));
    model().setText(Field::lblMondaiNum, QStringLiteral("12"));
    model().setDiagonalMode(true);
}

void TestNewPuzzle::cleanup()
{
    m_program.reset();
    qputenv("PATH", m_path);
    m_dir.reset();
}

void TestNewPuzzle::eachLevel_data()
{
    QTest::addColumn<QString>("qqwingName");
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("difficulty");
    QTest::newRow("simple") << "simple"
                            << "やさしい(&1)"
                            << "新しい問題（やさしい）"
                            << "1";
    QTest::newRow("easy") << "easy"
                          << "ふつう(&2)"
                          << "新しい問題（ふつう）"
                          << "2";
    QTest::newRow("intermediate") << "intermediate"
                                  << "むずかしい(&3)"
                                  << "新しい問題（むずかしい）"
                                  << "3";
    QTest::newRow("expert") << "expert"
                            << "とてもむずかしい(&4)"
                            << "新しい問題（とてもむずかしい）"
                            << "4";
}

void TestNewPuzzle::eachLevel()
{
    QFETCH(QString, qqwingName);
    QFETCH(QString, menuText);
    QFETCH(QString, description);
    QFETCH(QString, difficulty);
    // The line only for exactly the arguments of the level.
    writeStandIn(m_dir->path(), "[ \"$*\" = \"--generate 1 --difficulty " + qqwingName.toLatin1() +
                                    " --one-line\" ] || exit 3\necho " + Line.toLatin1());
    QAction *action = item(qqwingName);
    QVERIFY(action);
    QCOMPARE(action->text(), menuText);
    const QStringList before = shownTexts();
    const int steps = m_program->owner.history().undoCount();

    action->trigger();
    QVERIFY(waitForRun());
    QVERIFY2(m_program->messages.shown.isEmpty(), qPrintable(m_program->messages.shown.join('|')));
    for (int i = 0; i < CellCount; ++i) {
        const bool given = Line[i] != QLatin1Char('.');
        QCOMPARE(model().cellText(i), given ? QString(Line[i]) + QLatin1Char(' ') : QString());
        QCOMPARE(model().cell(i).readOnly, given);
        QCOMPARE(model().candidates(i), NoCandidates);
    }
    QCOMPARE(model().text(Field::txtMondaiMemo), description);
    QCOMPARE(model().text(Field::TB_NUN), difficulty);
    QCOMPARE(model().text(Field::lblMondaiNum), QStringLiteral("　"));
    QVERIFY(!model().diagonalMode());
    QCOMPARE(announcer().lastSaid(), description + QStringLiteral("を作りました。ヒント32個。"));
    QVERIFY(!QApplication::overrideCursor());

    // One step takes it all back.
    QCOMPARE(m_program->owner.history().undoCount(), steps + 1);
    QVERIFY(m_program->owner.history().undo());
    QCOMPARE(shownTexts(), before);
    QCOMPARE(model().candidates(1), candidateBit(2));
    QCOMPARE(model().text(Field::lblMondaiNum), QStringLiteral("12"));
    QVERIFY(model().diagonalMode());
}

void TestNewPuzzle::failures_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no qqwing at all
    QTest::addColumn<QString>("message");   // the start of the message shown
    QTest::addColumn<QString>("detail");    // a part of it
    QTest::newRow("missing") << QByteArray()
                             << "新しい問題を作るプログラム qqwing が見つかりません。"
                             << "Debian パッケージ qqwing";
    QTest::newRow("prints nothing")
        << QByteArray("exit 0") << "qqwing の出力を問題として読めませんでした。"
        << "0マス";
    QTest::newRow("fails") << QByteArray("echo 'no such difficulty' >&2\nexit 2")
                           << "qqwing が問題を作れませんでした（終了コード 2）。"
                           << "no such difficulty";
    QTest::newRow("hangs") << QByteArray("exec /bin/sleep 60")
                           << "qqwing が 10 秒たっても問題を作り終えなかったため、中止しました。"
                           << "もう一度";
    QTest::newRow("endless output") << QByteArray("exec /usr/bin/yes 123456789")
                                    << "qqwing の出力が多すぎるため、中止しました。"
                                    << "";
}

void TestNewPuzzle::failures()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    if (!script.isEmpty())
        writeStandIn(m_dir->path(), script);
    const QStringList before = shownTexts();
    const int steps = m_program->owner.history().undoCount();
    item("expert")->trigger();
    if (!script.isEmpty()) {
        // Made while the window goes on: a busy cursor, the menu shut, and
        // the hanging one stopped sooner than the 10 s a user waits.
        QVERIFY(!menu()->isEnabled());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        m_program->owner.mainWindow().findChild<GeneratorProcess *>()->setTimeout(300);
        QVERIFY(waitForRun());
    }
    QCOMPARE(m_program->messages.shown.size(), 1);
    QVERIFY2(m_program->messages.shown[0].startsWith(message),
             qPrintable(m_program->messages.shown[0]));
    QVERIFY(m_program->messages.shown[0].contains(detail));
    QCOMPARE(shownTexts(), before);
    QCOMPARE(m_program->owner.history().undoCount(), steps);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(menu()->isEnabled());
}

void TestNewPuzzle::besideTheProgram()
{
    // Not on PATH, but in the program's own folder, as in the Windows downloads.
    const QString beside = QCoreApplication::applicationDirPath();
    writeStandIn(beside, "echo " + Line.toLatin1());
    item("easy")->trigger();
    const bool ran = waitForRun();
    QFile::remove(beside + QStringLiteral("/qqwing"));
    QVERIFY(ran);
    QVERIFY(m_program->messages.shown.isEmpty());
    QCOMPARE(model().cellText(2), QStringLiteral("3 "));
}

void TestNewPuzzle::realGenerator()
{
    qputenv("PATH", m_path);
    const QString generator = findGenerator(QCoreApplication::applicationDirPath());
#ifdef Q_OS_WIN
    // Run by check-windows from the unpacked download, where qqwing.exe is
    // shipped beside the program and nowhere on PATH.
    QCOMPARE(QFileInfo(generator).absolutePath(), QCoreApplication::applicationDirPath());
#else
    if (generator.isEmpty())
        QSKIP("qqwing (Debian package qqwing) is not installed");
#endif
    item("expert")->trigger();
    QVERIFY(waitForRun(15000));
    QVERIFY2(m_program->messages.shown.isEmpty(), qPrintable(m_program->messages.shown.join('|')));
    int givens = 0;
    for (int i = 0; i < CellCount; ++i) {
        const bool filled = IsFilled(model().cellText(i));
        QCOMPARE(model().cell(i).readOnly, filled);
        givens += filled ? 1 : 0;
    }
    QVERIFY(givens >= 17 && givens < 81);
    QCOMPARE(model().text(Field::txtMondaiMemo), QStringLiteral("新しい問題（とてもむずかしい）"));
    QCOMPARE(model().text(Field::TB_NUN), QStringLiteral("4"));
}

QTEST_MAIN(TestNewPuzzle)
#include "test_newpuzzle.moc"
