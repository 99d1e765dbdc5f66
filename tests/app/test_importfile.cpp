// --import and the collection file as they meet other programs, with the
// real program as a process: killed at random moments it leaves the old file
// or the new one, never a mix; two imports at once both end up in the file;
// the replaced file keeps its link, permissions and owner, and where it
// cannot be replaced it is written in place and the output says so; a list
// given as FILE is refused; a file-size limit or a full output is told.
#include "filefixture.h"
#include "programrun.h"
#include "puzzletexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>

using namespace sorabel::fixture;

namespace {

// A list of `count` puzzles, each with the description `tag` and its index.
QByteArray puzzleList(int count, const QString &tag)
{
    // Odd indexes take PuzzleLine and even ones OtherPuzzleLine, so neighbouring entries differ.
    // The tag with the index makes each description unique within a list: a count of 3000 and the
    // tag "a" give a0 to a2999, and two lists with different tags can be told apart once they are
    // in one file.
    QString text;
    for (int i = 0; i < count; ++i)
        text += (i % 2 ? PuzzleLine : OtherPuzzleLine) + QStringLiteral(" %1%2\n").arg(tag).arg(i);
    return text.toUtf8();
}

// Runs as "nobody" in the child (the tests run as root or as that user).
void asNobody()
{
    // The group ids must go first: once the user id is no longer root's, the process may not
    // change its groups. When the tests already run as an ordinary user nothing is changed. Exit
    // code 99 is neither of the codes 0 and 1 that the tests expect, so a failed switch cannot
    // pass for a result of the import.
    if (geteuid() == 0 &&
        (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
        _exit(99);
}

// Whether a user who is neither the owner nor in the group can start the
// program: every folder above it open to others (a tree in root's own home,
// mode 700, is not).
bool othersReachTheProgram()
{
    // Climbs from the program's own folder to the root and stops at the first folder without the
    // search bit for others. A folder that cannot be examined counts as closed.
    QDir folder = QFileInfo(QStringLiteral(SORABEL_PROGRAM)).absoluteDir();
    for (;;) {
        struct stat info;
        if (::stat(QFile::encodeName(folder.path()).constData(), &info) != 0 ||
            !(info.st_mode & S_IXOTH))
            return false;
        // Asked after the permission check, so the root folder itself is checked before the answer
        // is true.
        if (folder.isRoot())
            return true;
        folder.cdUp();
    }
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the test of
// the same name, which then runs once per row. The tests share only the members below, and init()
// makes these fresh for each row.
class TestImportFile : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void twoImportsAtOnceBothComplete();
    void killedImportLeavesOldOrNew_data();
    void killedImportLeavesOldOrNew();
    void replacementKeepsWhatTheFileWas_data();
    void replacementKeepsWhatTheFileWas();
    void writtenInPlaceWhereItCannotBeReplaced_data();
    void writtenInPlaceWhereItCannotBeReplaced();
    void targetsThatAreNoCollectionFile_data();
    void targetsThatAreNoCollectionFile();
    void fileSizeLimitIsToldAndChangesNothing_data();
    void fileSizeLimitIsToldAndChangesNothing();
    void exportToAFullDeviceFails();
    void reasonsThatNameTheRealTrouble();

private:
    // One folder serves the whole run; its contents are thrown away before each test, so no test
    // may count on files of an earlier one.
    OpenFolder m_folder;
    QString m_list;
    QString m_file;
};

void TestImportFile::init()
{
    // Called before every test function and every row of its data. The whole folder is removed and
    // made again, since several tests count or list what is in it.
    QDir(m_folder.dir.path()).removeRecursively();
    QDir().mkpath(m_folder.dir.path());
    // Gives mode 0707 whatever the umask was: others need write access too, so that an import
    // running as another user could make files here.
    QFile::setPermissions(m_folder.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther);
    m_list = m_folder.path("list.txt");
    m_file = m_folder.path("problems.dat");
}

void TestImportFile::twoImportsAtOnceBothComplete()
{
    // Many puzzles make each import last long enough for the two runs to overlap.
    constexpr int Count = 3000;
    const QString other = m_folder.path("other.txt");
    writeFile(m_list, puzzleList(Count, "a"));
    writeFile(other, puzzleList(Count, "b"));
    writeFile(m_file, sampleRecords(5));
    QProcess first, second;
    prepareProgram(first);
    prepareProgram(second);
    // Both processes are started before either is waited for; waiting in between would turn this
    // into two imports in a row.
    first.start(QStringLiteral(SORABEL_PROGRAM), {"--import", m_list, m_file});
    second.start(QStringLiteral(SORABEL_PROGRAM), {"--import", other, m_file});
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const QString said =
        QString::fromUtf8(first.readAllStandardError() + second.readAllStandardError());
    // Which process gets in first is open, so the outputs are joined and both ranges looked for.
    // With 5 records there, the first adds 6 to 3005 and the other must go on at 3006, which it
    // can do only if it has seen the first one's records.
    QVERIFY2(said.contains(QStringLiteral("3000問を追加しました（問題番号 6～3005）")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("3000問を追加しました（問題番号 3006～6005）")),
             qPrintable(said));

    // Every puzzle of both lists once, each record under its own number.
    const QByteArray bytes = readFile(m_file);
    // 6005 records of 255 bytes, 1531275 bytes in all; an import that overwrote the other would
    // leave the file shorter.
    QCOMPARE(bytes.size(), (5 + 2 * Count) * 255);
    QCOMPARE(bytes.left(5 * 255), sampleRecords(5));
    QSet<QByteArray> descriptions;
    for (int n = 6; n <= 5 + 2 * Count; ++n) {
        // Record n starts at byte (n - 1) * 255, so number 6 is at 1275. The number stands in the
        // first 5 bytes and the description in the 50 bytes from offset 170, both padded and
        // therefore trimmed.
        const QByteArray record = bytes.mid((n - 1) * 255, 255);
        QCOMPARE(record.left(5).trimmed(), QByteArray::number(n));
        descriptions.insert(record.mid(170, 50).trimmed());
    }
    // A set keeps equal descriptions once, so 6000 entries in 6000 records mean that no puzzle was
    // written twice and none is missing.
    QCOMPARE(descriptions.size(), 2 * Count);
    QVERIFY(descriptions.contains("a0") && descriptions.contains("b2999"));
}

void TestImportFile::killedImportLeavesOldOrNew_data()
{
    QTest::addColumn<int>("records");  // in the file before; -1: no file
    QTest::addColumn<bool>("inPlace"); // a hard link keeps it from being replaced
    QTest::newRow("a file of 2000 records") << 2000 << false;
    QTest::newRow("a new file") << -1 << false;
    QTest::newRow("written in place, 2000 records") << 2000 << true;
}

void TestImportFile::killedImportLeavesOldOrNew()
{
    QFETCH(int, records);
    QFETCH(bool, inPlace);
    // SORABEL_TEST_KILLS=400 for a longer run.
    const int Kills = qMax(40, qEnvironmentVariableIntValue("SORABEL_TEST_KILLS"));
    writeFile(m_list, puzzleList(4000, "k"));
    const QByteArray old = records < 0 ? QByteArray() : sampleRecords(records);
    const QString link = m_folder.path("link.dat");
    // Puts the folder back to the state before an import. Both names are removed first: link()
    // fails if link.dat still exists, and a file left over from the last round would hide what the
    // next one did.
    auto reset = [&] {
        QFile::remove(m_file);
        QFile::remove(link);
        if (records >= 0)
            writeFile(m_file, old);
        if (inPlace)
            QVERIFY(::link(QFile::encodeName(m_file).constData(),
                           QFile::encodeName(link).constData()) == 0);
    };
    // What may be in the folder once the file has been opened again.
    QStringList expected{QStringLiteral("list.txt"), QStringLiteral("problems.dat")};
    if (inPlace)
        expected << QStringLiteral("link.dat");
    // Sorted because the folder listing it is compared with comes sorted by name.
    expected.sort();

    // The new file, from an import that runs to its end, and how long it takes.
    reset();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runProgram({"--import", m_list, m_file}).status, 0);
    // In microseconds, the unit usleep takes below.
    const qint64 whole = timer.nsecsElapsed() / 1000;
    const QByteArray complete = readFile(m_file);
    // Old and complete must differ, or the loop could not tell which of the two a kill has left.
    QVERIFY(complete.size() > old.size());

    // The seed is printed with each failure and at the end, so the same series of delays can be
    // drawn again.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int kept = 0, replaced = 0;
    for (int i = 0; i < Kills; ++i) {
        // Every round needs the old state again, since the round before may have finished its
        // import.
        reset();
        QProcess process;
        prepareProgram(process);
        process.start(QStringLiteral(SORABEL_PROGRAM), {"--import", m_list, m_file});
        QVERIFY(process.waitForStarted());
        // The range goes a fifth past the measured time, so that some kills come after the import
        // is done. If the whole run took 50000 us, delays run from 0 to 60000; the + 1 is there
        // because the upper bound is exclusive.
        const qint64 delay = random.bounded(qint64(whole * 6 / 5) + 1);
        QThread::usleep(quint64(delay));
        ::kill(pid_t(process.processId()), SIGKILL);
        // The process must be gone before the file is looked at, or it could still be changing it.
        QVERIFY(process.waitForFinished(60000));
        // The next open puts back what a write in place left half done.
        if (QFileInfo::exists(m_file))
            QCOMPARE(runProgram({"--export", m_file}).status, 0);
        // Asked after the export above, so it describes the file as the repair left it.
        const bool exists = QFileInfo::exists(m_file);
        const QByteArray now = readFile(m_file);
        if (exists && now == complete) {
            ++replaced;
        } else {
            // Anything that is not the complete file must be exactly the old state: the same
            // bytes, or no file at all where there was none. An empty or partly written new file
            // fails here.
            QVERIFY2((records < 0 && !exists) || (records >= 0 && now == old),
                     qPrintable(QStringLiteral("seed %1, kill %2 after %3 us: a file of %4 bytes")
                                    .arg(seed)
                                    .arg(i)
                                    .arg(delay)
                                    .arg(now.size())));
            ++kept;
        }
        // Hidden and system entries are listed too, so a temporary file with a leading dot would
        // be noticed.
        const QStringList left =
            QDir(m_folder.dir.path())
                .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        QCOMPARE(left, exists ? expected : QStringList{QStringLiteral("list.txt")});
    }
    qInfo("%d kills within %lld us: %d left the old file, %d the new one (seed %u)", Kills,
          whole * 6 / 5, kept, replaced, seed);
}

void TestImportFile::replacementKeepsWhatTheFileWas_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a symbolic link") << "link";
    QTest::newRow("permissions rw-r-----") << "mode";
    QTest::newRow("another user's file") << "owner";
}

void TestImportFile::replacementKeepsWhatTheFileWas()
{
    QFETCH(QString, how);
    writeFile(m_list, puzzleList(3, "r"));
    const QString target = m_folder.path("target.dat");
    writeFile(target, sampleRecords(2));
    // The path is what the program is given, the target is the file that is examined; they differ
    // only in the symbolic link case.
    QString path = target;
    if (how == "link") {
        path = m_file;
        // The link holds the bare name, which is resolved from the link's own folder.
        QVERIFY(QFile::link("target.dat", path));
    } else if (how == "mode") {
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    } else if (how == "owner") {
        if (geteuid() != 0)
            QSKIP("only root can give a file to another user");
        QVERIFY(::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0);
    }
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);

    const Run import = runProgram({"--import", m_list, path});
    QCOMPARE(import.status, 0);
    // Compared as a whole, not searched: a file that can be replaced must bring no extra notice.
    // After 2 records the 3 new ones are numbered 3 to 5.
    QCOMPARE(import.err, QStringLiteral("3問を追加しました（問題番号 3～5）。\n"));
    QCOMPARE(readFile(target).size(), 5 * 255);
    QCOMPARE(readFile(target).left(2 * 255), sampleRecords(2));
    struct stat after;
    // stat follows links, but the target is named directly, so this is the real file even if the
    // import was given a link.
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
    QVERIFY(after.st_ino != before.st_ino); // replaced, not written in place
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (how == "link")
        QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    // Nothing is left beside it.
    QCOMPARE(QDir(m_folder.dir.path())
                 .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                 .size(),
             how == "link" ? 3 : 2);
}

void TestImportFile::writtenInPlaceWhereItCannotBeReplaced_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("said");
    QTest::newRow("a hard link") << "hard link"
                                 << "ハードリンク";
    QTest::newRow("an access control list") << "acl"
                                            << "アクセス制御リスト";
    QTest::newRow("a folder that lets no file be made")
        << "folder"
        << "フォルダにファイルを作ることが許可されていません";
}

void TestImportFile::writtenInPlaceWhereItCannotBeReplaced()
{
    QFETCH(QString, how);
    QFETCH(QString, said);
    writeFile(m_list, puzzleList(3, "p"));
    QString path = m_file;
    RunOptions options;
    QString second;
    if (how == "hard link") {
        writeFile(m_file, sampleRecords(2));
        // Both names lead to the same inode. Putting a new file under one name would leave the
        // other with the old contents, which is why this file has to be written in place.
        second = m_folder.path("second-name.dat");
        QCOMPARE(
            ::link(QFile::encodeName(m_file).constData(), QFile::encodeName(second).constData()),
            0);
    } else if (how == "acl") {
        // user::rw-, user nobody rw-, group::r--, mask::rw-, other::r-- (the
        // kernel's form of an access control list).
        writeFile(m_file, sampleRecords(2));
        QByteArray acl;
        // Appends a number with its lowest byte first, as the attribute needs it: 65534 in 4 bytes
        // becomes FE FF 00 00.
        auto add = [&acl](quint32 value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                acl += char((value >> (8 * i)) & 0xFF);
        };
        // The header holds the format version; then come five entries of 8 bytes each, 44 bytes
        // together. The kernel wants the entries in this order of tags. Those that name no
        // particular user carry the undefined id.
        add(2, 4);
        const quint32 none = 0xFFFFFFFF;
        for (const auto &[tag, perm, id] :
             {std::tuple{0x01u, 6u, none}, std::tuple{0x02u, 6u, 65534u},
              std::tuple{0x04u, 4u, none}, std::tuple{0x10u, 6u, none},
              std::tuple{0x20u, 4u, none}}) {
            add(tag, 2);
            add(perm, 2);
            add(id, 4);
        }
        if (::setxattr(QFile::encodeName(m_file).constData(), "system.posix_acl_access",
                       acl.constData(), size_t(acl.size()), 0) != 0)
            QSKIP("this file system keeps no access control lists");
    } else {
        if (geteuid() != 0)
            QSKIP("needs root to run the import as another user");
        // Without this the child could fail to start the program at all, which would look like a
        // failed import.
        if (!othersReachTheProgram())
            QSKIP(
                "the user nobody cannot reach the program: a folder above it is closed to others");
        const QString folder = m_folder.path("shut");
        QVERIFY(QDir().mkpath(folder));
        path = folder + "/problems.dat";
        writeFile(path, sampleRecords(2));
        // The user nobody owns the file and may write it, but the folder stays with root at mode
        // 0755, so no new file can be made beside it. That leaves writing in place as the only
        // way.
        QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        options.inChild = asNobody;
    }
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    const Run import = runProgram({"--import", m_list, path}, options);
    QCOMPARE(import.status, 0);
    QVERIFY2(import.err.contains(QStringLiteral("置き換えられないため")), qPrintable(import.err));
    QVERIFY2(import.err.contains(said), qPrintable(import.err));
    // The notice about writing in place comes before the usual result line, which stays the last
    // one.
    QVERIFY(import.err.endsWith(QStringLiteral("3問を追加しました（問題番号 3～5）。\n")));
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // The same inode shows that the existing file was written to, not exchanged.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(readFile(path).size(), 5 * 255);
    // Set only in the hard link case, where the second name must show the new records as well.
    if (!second.isEmpty())
        QCOMPARE(readFile(second), readFile(path));
}

void TestImportFile::targetsThatAreNoCollectionFile_data()
{
    QTest::addColumn<QString>("file"); // what FILE is
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    const QString same = QStringLiteral("リストファイルと問題集ファイルが同じファイルです");
    const QString notOne = QStringLiteral("問題集ファイルの形ではありません");
    QTest::newRow("LIST itself") << "list" << 1 << same;
    QTest::newRow("a link to LIST") << "link" << 1 << same;
    QTest::newRow("a hard link of LIST") << "hard link" << 1 << same;
    QTest::newRow("a list of puzzles (arguments swapped)") << "text" << 1 << notOne;
    QTest::newRow("a list of one puzzle") << "one line" << 1 << notOne;
    QTest::newRow("a picture") << "binary" << 1 << notOne;
    // Two records, room for two empty ones and 60 bytes of a fifth make 1080 bytes, four whole
    // slots and a torn one. The gap is not filled: the two new puzzles get 5 and 6, the first
    // taking the place of the torn record.
    QTest::newRow("records, a gap and a torn record") << "gaps" << 0 << "問題番号 5～6";
}

void TestImportFile::targetsThatAreNoCollectionFile()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, said);
    const QByteArray list = puzzleList(2, "t");
    writeFile(m_list, list);
    QString path = m_file;
    // Stays empty where FILE is the list under some name; the check that the list is unchanged
    // covers those rows.
    QByteArray before;
    if (file == "list") {
        path = m_list;
    } else if (file == "link") {
        QVERIFY(QFile::link(m_list, path));
    } else if (file == "hard link") {
        QCOMPARE(::link(QFile::encodeName(m_list).constData(), QFile::encodeName(path).constData()),
                 0);
    } else {
        if (file == "text")
            before = puzzleList(12, "x");
        else if (file == "one line")
            before = (PuzzleLine + "\n").toUtf8();
        else if (file == "binary")
            before = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, '\x01');
        else
            before = sampleRecords(2) + QByteArray(2 * 255, '\0') + sampleRecord(5).left(60);
        writeFile(path, before);
    }
    const Run import = runProgram({"--import", m_list, path});
    QCOMPARE(import.status, status);
    QVERIFY2(import.err.contains(said), qPrintable(import.err));
    // Holds for every row: whatever FILE is, the list must come through untouched.
    QCOMPARE(readFile(m_list), list);
    // Numbers 1 to 6 with the gap kept make six slots.
    if (status == 0)
        QCOMPARE(readFile(path).size(), 6 * 255);
    else if (!before.isEmpty())
        QCOMPARE(readFile(path), before);
}

void TestImportFile::fileSizeLimitIsToldAndChangesNothing_data()
{
    QTest::addColumn<int>("records"); // in the file before; -1: no file
    QTest::newRow("a file of 2 records") << 2;
    QTest::newRow("a new file") << -1;
}

void TestImportFile::fileSizeLimitIsToldAndChangesNothing()
{
    QFETCH(int, records);
    // Four puzzles are enough to pass the limit of 765 bytes in both rows: 2 + 4 records need 1530
    // bytes, and a new file of 4 needs 1020.
    writeFile(m_list, puzzleList(4, "s"));
    if (records >= 0)
        writeFile(m_file, sampleRecords(records));
    // The program, not the test, must keep the signal from ending it.
    RunOptions options;
    // An ignored signal stays ignored across exec, so the default action, which ends the process,
    // is set explicitly. Only then does the test show that the program deals with the signal
    // itself.
    options.inChild = [] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        // Read first so that the hard limit is kept; lowering the soft one alone needs no special
        // rights.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 3 * 255;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const Run import = runProgram({"--import", m_list, m_file}, options);
    QCOMPARE(import.status, 1);
    QVERIFY2(import.err.contains(QStringLiteral("ファイルの大きさが上限を超えます")),
             qPrintable(import.err));
    // Of a file that was not there, nothing is said to be as it was.
    QVERIFY2(import.err.contains(records < 0 ? QStringLiteral("問題集ファイルは作っていません")
                                             : QStringLiteral("ファイルは元のままです")),
             qPrintable(import.err));
    // Works both ways: the phrase must be there for an old file and must be absent for a new one.
    QCOMPARE(import.err.contains(QStringLiteral("元のまま")), records >= 0);
    if (records >= 0)
        QCOMPARE(readFile(m_file), sampleRecords(records));
    else
        QVERIFY(!QFileInfo::exists(m_file));
    // The list and, if there was one, the old file: no half-written temporary file may remain.
    QCOMPARE(QDir(m_folder.dir.path())
                 .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                 .size(),
             records >= 0 ? 2 : 1);
}

void TestImportFile::exportToAFullDeviceFails()
{
    writeFile(m_file, sampleRecords(3));
    RunOptions options;
    // Every write to this device fails as if the disk were full. With buffered output the error
    // may show only when the buffer is flushed, so success must not be reported before that.
    options.outputFile = QStringLiteral("/dev/full");
    const Run exported = runProgram({"--export", m_file}, options);
    QCOMPARE(exported.status, 1);
    QVERIFY2(exported.err.contains(QStringLiteral("標準出力に書き出せませんでした")),
             qPrintable(exported.err));
}

void TestImportFile::reasonsThatNameTheRealTrouble()
{
    writeFile(m_list, puzzleList(2, "r"));
    // A loop of symbolic links as FILE.
    const QString loop = m_folder.path("loop.dat");
    // The link points at itself, so opening it fails with the system's error for too many links.
    QVERIFY(QFile::link(loop, loop));
    Run run = runProgram({"--import", m_list, loop});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("シンボリックリンクが循環していて")),
             qPrintable(run.err));
    // The loop must not be mistaken for a file that someone else keeps making anew, which has a
    // message of its own.
    QVERIFY2(!run.err.contains(QStringLiteral("作り直し続けて")), qPrintable(run.err));
    // FILE given as standard input too: one file, refused before reading.
    writeFile(m_file, sampleRecords(3));
    RunOptions fileAsInput;
    // Makes the collection file the child's standard input, which "-" stands for as LIST. No name
    // gives the sameness away, so the open input itself has to be compared with FILE.
    fileAsInput.inChild = [this] {
        const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY);
        ::dup2(fd, STDIN_FILENO);
    };
    run = runProgram({"--import", "-", m_file}, fileAsInput);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("リストファイルと問題集ファイルが同じファイルです。")),
             qPrintable(run.err));
    QCOMPARE(readFile(m_file), sampleRecords(3));
}

// Uses an application object without a GUI, so the tests need no display. The moc file is included
// below because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestImportFile)
#include "test_importfile.moc"
