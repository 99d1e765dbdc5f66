// The real program started with a command line, without a display
// (programrun.h). A window would need a display, so a clean exit here shows
// that no window was made.
#include "commandline.h"
#include "filefixture.h"
#include "programrun.h"
#include "puzzletexts.h"

#include <QFileInfo>
#include <QTest>

using namespace sorabel::fixture;

namespace {

Run run(const QStringList &arguments, const QStringList &extraEnvironment = {})
{
    return runProgram(arguments, {extraEnvironment, {}, {}});
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void helpListsEverything();
    void versionNamesTheProgram();
    void wrongCommandIsOneLine_data();
    void wrongCommandIsOneLine();
    void importAndExportWithoutADisplay();
    void badListWritesNothing();
    void unwritableFileFails();
    void fileOpensTheCollectionWindow();
    void fileIsMadeAbsolute_data();
    void fileIsMadeAbsolute();

private:
    OpenFolder m_folder;
};

void TestCommandLine::helpListsEverything()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Run help = run({option});
        QCOMPARE(help.status, 0);
        QCOMPARE(help.err, QString());
        for (const char *part : {"使い方", "-h, --help", "-v, --version", "--export FILE",
                                 "--import LIST FILE", "sorabel [FILE]", "  FILE "})
            QVERIFY2(help.out.contains(QString::fromUtf8(part)), part);
    }
}

void TestCommandLine::versionNamesTheProgram()
{
    for (const QString &option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const Run version = run({option});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("ソラベル " SORABEL_VERSION_TEXT "\n"));
        QCOMPARE(version.err, QString());
    }
}

void TestCommandLine::wrongCommandIsOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // the words that tell this message from the others
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "「--bogus」というオプション";
    QTest::newRow("unknown short option") << QStringList{"-x", "a.dat"} << "「-x」というオプション";
    QTest::newRow("--export without its file")
        << QStringList{"--export"} << "「--export」の後にファイル名がありません";
    QTest::newRow("--import without its list")
        << QStringList{"--import"} << "「--import」の後にファイル名がありません";
    QTest::newRow("--help with a value")
        << QStringList{"--help=x"} << "「--help」には値を付けられません";
    QTest::newRow("--export with an empty name") << QStringList{"--export="} << "空のファイル名";
    QTest::newRow("an empty FILE") << QStringList{""} << "空のファイル名";
    QTest::newRow("--import without FILE")
        << QStringList{"--import", "list.txt"} << "--import にはリストファイル一つと";
    QTest::newRow("--import with a second FILE")
        << QStringList{"--import", "list.txt", "a.dat", "b.dat"}
        << "--import にはリストファイル一つと";
    QTest::newRow("--export with a second file")
        << QStringList{"--export", "a.dat", "b.dat"} << "--export には問題集ファイルを一つだけ";
    QTest::newRow("--export and --import")
        << QStringList{"--export", "a.dat", "--import", "l.txt", "b.dat"}
        << "--export と --import は一緒に使えません";
    QTest::newRow("two files") << QStringList{"a.dat", "b.dat"} << "問題集ファイルは一つだけ";
    QTest::newRow("--help with a file") << QStringList{"--help", "a.dat"} << "--help はほかの引数";
    QTest::newRow("--help with an option")
        << QStringList{"--export", "a.dat", "-h"} << "--help はほかの引数";
    QTest::newRow("--version with more")
        << QStringList{"--version", "extra"} << "--version はほかの引数";
    QTest::newRow("--help and --version") << QStringList{"-h", "-v"} << "--help はほかの引数";
}

void TestCommandLine::wrongCommandIsOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const Run wrong = run(arguments);
    QCOMPARE(wrong.status, 2);
    QCOMPARE(wrong.out, QString());
    QCOMPARE(wrong.err.count('\n'), 1);
    QVERIFY(wrong.err.endsWith('\n'));
    QVERIFY2(wrong.err.contains(named), qPrintable(wrong.err));
    QVERIFY(!QFileInfo::exists("a.dat") && !QFileInfo::exists("b.dat"));
}

void TestCommandLine::importAndExportWithoutADisplay()
{
    const QString list = m_folder.path("list.txt");
    const QString file = m_folder.path("problems.dat");
    writeFile(list, (PuzzleLine + "  朝の問題\n" + gridDrawing(OtherPuzzleLine, true)).toUtf8());
    writeFile(file, sampleRecords(1));

    const Run import = run({"--import", list, file});
    QCOMPARE(import.status, 0);
    QCOMPARE(import.out, QString());
    QCOMPARE(import.err, QStringLiteral("2問を追加しました（問題番号 2～3）。\n"));
    QCOMPARE(readFile(file), sampleRecords(1) +
                                 puzzleRecord(2, PuzzleLine, "\x92\xA9\x82\xCC\x96\xE2\x91\xE8") +
                                 puzzleRecord(3, OtherPuzzleLine));

    const Run exported = run({"--export", file});
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.err, QString());
    const QStringList lines = exported.out.split('\n');
    QCOMPARE(lines.size(), 4); // three lines and the end of the last
    QCOMPARE(lines[1], PuzzleLine + "\t2\t3\t朝の問題");
    QCOMPARE(lines[2], OtherPuzzleLine + "\t3\t3\t");
    QCOMPARE(lines[3], QString());
}

void TestCommandLine::badListWritesNothing()
{
    const QString list = m_folder.path("bad.txt");
    const QString file = m_folder.path("kept.dat");
    writeFile(list, (PuzzleLine + "\n" + PuzzleLine.left(70) + "\n").toUtf8());
    writeFile(file, sampleRecords(2));
    const Run import = run({"--import", list, file});
    QCOMPARE(import.status, 1);
    QVERIFY2(import.err.startsWith(QStringLiteral("2行目の問題：")), qPrintable(import.err));
    QVERIFY(import.err.contains(QStringLiteral("見つかったのは70マスです。")));
    QCOMPARE(readFile(file), sampleRecords(2));

    const Run missing = run({"--import", m_folder.path("none.txt"), file});
    QCOMPARE(missing.status, 1);
    QVERIFY(missing.err.contains(QStringLiteral("ファイルがありません。")));
    const Run noFile = run({"--export", m_folder.path("none.dat")});
    QCOMPARE(noFile.status, 1);
    QCOMPARE(noFile.out, QString());
    QVERIFY(!QFileInfo::exists(m_folder.path("none.dat")));
}

void TestCommandLine::unwritableFileFails()
{
    const QString list = m_folder.path("good.txt");
    writeFile(list, PuzzleLine.toUtf8());
    const QString folder = m_folder.path("a-folder.dat");
    QDir().mkpath(folder);
    const Run import = run({"--import", list, folder});
    QCOMPARE(import.status, 1);
    QVERIFY2(import.err.contains(QStringLiteral("ファイルではなくフォルダです。")),
             qPrintable(import.err));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestCommandLine::fileOpensTheCollectionWindow()
{
    // On the offscreen platform, ending once the window is painted: the file
    // given was chosen on the way, which creates a new one.
    const QString file = m_folder.path("new.dat");
    const Run window = run({file}, {"QT_QPA_PLATFORM=offscreen", "SORABEL_QUIT_WHEN_SHOWN=1"});
    QCOMPARE(window.status, 0);
    QVERIFY(QFileInfo(file).isFile());
    QCOMPARE(QFileInfo(file).size(), 0);
}

void TestCommandLine::fileIsMadeAbsolute_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("chosen"); // under the working folder
    QTest::newRow("a name") << "new.dat"
                            << "new.dat";
    QTest::newRow("in a folder") << "sub/new.dat"
                                 << "sub/new.dat";
    QTest::newRow("dot") << "./new.dat"
                         << "new.dat";
}

void TestCommandLine::fileIsMadeAbsolute()
{
    // The collection window shows, and the printout prints, the path chosen:
    // a whole one, as the file dialog gives, whatever folder the program was
    // started in. Read as main() reads it, in a folder of this test's own.
    QFETCH(QString, given);
    QFETCH(QString, chosen);
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder.dir.path()));
    const sorabel::CommandLine command = sorabel::parseCommandLine({"sorabel", given});
    QVERIFY(QDir::setCurrent(started));
    QCOMPARE(command.action, sorabel::CommandLine::Action::Window);
    QCOMPARE(command.file, QDir(m_folder.dir.path()).absoluteFilePath(chosen));
    QVERIFY(QFileInfo(command.file).isAbsolute());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
