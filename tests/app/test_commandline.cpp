// The real program started with a command line, without a display
// (programrun.h). A window would need a display, so a clean exit here shows
// that no window was made.
#include "commandline.h"
#include "filefixture.h"
#include "programrun.h"
#include "puzzletexts.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace sorabel::fixture;

namespace {

Run run(const QStringList &arguments, const QStringList &extraEnvironment = {})
{
    return runProgram(arguments, {extraEnvironment, {}, {}});
}

#ifdef Q_OS_UNIX
// A shell command line (bash, for "<(…)"), with the program as $SORABEL.
Run runShell(const QString &command, const QStringList &variables)
{
    QProcess process;
    prepareProgram(process, {variables + QStringList{"SORABEL=" SORABEL_PROGRAM}, {}, {}});
    process.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), command});
    return finishRun(process);
}
#else
// The program with its standard input from `inputFile`, or from a pipe that
// `input` is written to.
Run runWithInput(const QStringList &arguments, const QString &inputFile, const QByteArray &input)
{
    QProcess process;
    prepareProgram(process);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    process.start(QStringLiteral(SORABEL_PROGRAM), arguments);
    if (!process.waitForStarted(60000))
        return Run{};
    if (inputFile.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    return finishRun(process);
}
#endif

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
    void listsFromPipesAndDevices_data();
    void listsFromPipesAndDevices();
    void exportImportExportIsByteIdentical();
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
        for (const char *part :
             {"使い方", "-h, --help", "-v, --version", "--export FILE", "--import LIST FILE",
              "sorabel [FILE]", "  FILE ", "LIST に - を指定すると標準入力から読みます。"})
            QVERIFY2(help.out.contains(QString::fromUtf8(part)), part);
    }
#ifdef Q_OS_UNIX
    // Help that cannot be written is a failure.
    RunOptions full;
    full.outputFile = QStringLiteral("/dev/full");
    QCOMPARE(runProgram({QStringLiteral("--help")}, full).status, 1);
#endif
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
    QTest::newRow("--per-page without its count")
        << QStringList{"--print-pdf", "a.dat", "1-", "b.pdf", "--per-page"}
        << "「--per-page」の後に数がありません";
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
    // On Windows the records are written in place, its normal path, of
    // which nothing is said.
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

#ifdef Q_OS_UNIX
void TestCommandLine::listsFromPipesAndDevices_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    const QString added = QStringLiteral("2問を追加しました（問題番号 1～2）。");
    const QString device = QStringLiteral("装置（デバイス）で、ファイルではありません。");
    QTest::newRow("a pipe, <(…)") << R"("$SORABEL" --import <(cat "$LIST") "$FILE")" << 0 << added;
    QTest::newRow("- from a file") << R"("$SORABEL" --import - "$FILE" < "$LIST")" << 0 << added;
    QTest::newRow("- from a pipe")
        << R"(cat "$LIST" | "$SORABEL" --import - "$FILE")" << 0 << added;
    QTest::newRow("/dev/zero") << R"("$SORABEL" --import /dev/zero "$FILE")" << 1 << device;
    QTest::newRow("/dev/urandom") << R"("$SORABEL" --import /dev/urandom "$FILE")" << 1 << device;
    QTest::newRow("a folder") << R"("$SORABEL" --import "$FOLDER" "$FILE")" << 1
                              << "ファイルではなくフォルダです。";
    QTest::newRow("standard input from a device")
        << R"("$SORABEL" --import - "$FILE" < /dev/zero)" << 1 << device;
    QTest::newRow("zero bytes without end through a pipe")
        << R"(cat /dev/zero | "$SORABEL" --import - "$FILE")" << 1
        << "1行目に文字として読めないバイトがあります。";
    QTest::newRow("one line without end")
        << R"(tr -d '\n' < /dev/zero | tr '\0' 5 | "$SORABEL" --import - "$FILE")" << 1
        << "1行目が4096文字を超えています。";
    QTest::newRow("puzzles without end") << R"(yes "$PUZZLE" | "$SORABEL" --import - "$FILE")" << 1
                                         << "問題集ファイルにはあと99999問しか追加できませんが";
}

void TestCommandLine::listsFromPipesAndDevices()
{
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(QString, said);
    const QString list = m_folder.path("list.txt");
    const QString file = m_folder.path("piped.dat");
    const QString folder = m_folder.path("lists");
    QFile::remove(file);
    QDir().mkpath(folder);
    writeFile(list, (PuzzleLine + "\n" + OtherPuzzleLine + "\n").toUtf8());
    const Run result = runShell(
        command, {"LIST=" + list, "FILE=" + file, "FOLDER=" + folder, "PUZZLE=" + PuzzleLine});
    QCOMPARE(result.status, status);
    QVERIFY2(result.err.contains(said), qPrintable(result.err));
    if (status == 0)
        QCOMPARE(readFile(file), puzzleRecord(1, PuzzleLine) + puzzleRecord(2, OtherPuzzleLine));
    else
        QVERIFY(!QFileInfo::exists(file));
    // Whatever the list, the program's memory stays small: the list is read
    // in blocks and given up as soon as it cannot be taken.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    QVERIFY2(usage.ru_maxrss < 256 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
}

#else
void TestCommandLine::listsFromPipesAndDevices_data()
{
    // Windows: a list from a file or a pipe as standard input; the names
    // Windows keeps for its devices, in any folder, and a folder refused.
    QTest::addColumn<QStringList>("arguments"); // LIST and FILE stand for the paths
    QTest::addColumn<QString>("input");         // "file", "pipe" or "" (none)
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    const QString added = QStringLiteral("2問を追加しました（問題番号 1～2）。");
    const QString device = QStringLiteral("装置（デバイス）の名前で、ファイルではありません。");
    QTest::newRow("- from a file") << QStringList{"--import", "-", "FILE"} << "file" << 0 << added;
    QTest::newRow("- from a pipe") << QStringList{"--import", "-", "FILE"} << "pipe" << 0 << added;
    QTest::newRow("NUL") << QStringList{"--import", "NUL", "FILE"} << "" << 1 << device;
    QTest::newRow("con.txt in a folder")
        << QStringList{"--import", "FOLDER/con.txt", "FILE"} << "" << 1 << device;
    QTest::newRow("COM1") << QStringList{"--import", "COM1", "FILE"} << "" << 1 << device;
    QTest::newRow("a folder") << QStringList{"--import", "FOLDER", "FILE"} << "" << 1
                              << "ファイルではなくフォルダです。";
}

void TestCommandLine::listsFromPipesAndDevices()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(int, status);
    QFETCH(QString, said);
    const QString list = m_folder.path("list.txt");
    const QString file = m_folder.path("piped.dat");
    const QString folder = m_folder.path("lists");
    QFile::remove(file);
    QDir().mkpath(folder);
    const QByteArray listText = (PuzzleLine + "\n" + OtherPuzzleLine + "\n").toUtf8();
    writeFile(list, listText);
    for (QString &argument : arguments)
        argument.replace("FILE", file).replace("FOLDER", folder);
    const Run result =
        runWithInput(arguments, input == QLatin1String("file") ? list : QString(), listText);
    QCOMPARE(result.status, status);
    QVERIFY2(result.err.contains(said), qPrintable(result.err));
    if (status == 0)
        QCOMPARE(readFile(file), puzzleRecord(1, PuzzleLine) + puzzleRecord(2, OtherPuzzleLine));
    else
        QVERIFY(!QFileInfo::exists(file));
}

#endif

void TestCommandLine::exportImportExportIsByteIdentical()
{
    // A file made by --import of a list with descriptions and difficulties.
    const QString list = m_folder.path("round.txt");
    const QString first = m_folder.path("first.dat");
    const QString second = m_folder.path("second.dat");
    writeFile(list, (PuzzleLine + "\t1\t5\t  朝の問題 ～\n" + gridDrawing(OtherPuzzleLine, true) +
                     "\n" + PuzzleLine + "\t3\t\t\n" + OtherPuzzleLine + "  caf\u00E9 No.4\n")
                        .toUtf8());
    QCOMPARE(run({"--import", list, first}).status, 0);
    const Run exported = run({"--export", first});
    QCOMPARE(exported.status, 0);
    writeFile(list, exported.out.toUtf8());
    QCOMPARE(run({"--import", list, second}).status, 0);
    const Run again = run({"--export", second});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out, exported.out);
    QCOMPARE(readFile(second), readFile(first));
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
