// Installing as a desktop program: `cmake --install` into a temporary prefix
// puts the executable, the menu entry, both icons, the AppStream description,
// the manual page, the licence, the changelog and the README in their
// standard places; the desktop's own validators accept them; the icons show
// the window icon's board; the compressed files carry no name or time; the
// installed program starts. The Debian package's own files (changelog,
// lintian's notes) come with the component "debian" alone.
#include "board/boardmodel.h"
#include "designcolors.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace sorabel;

namespace {

const QString AppId = QStringLiteral(SORABEL_APP_ID);
// The program's place under the prefix: games/ as in Debian, unless configured.
const QString Program = QStringLiteral(SORABEL_PROGRAM_DIR "/sorabel");
const QString ManPage = QStringLiteral("share/man/man6/sorabel.6.gz");
const QString Copyright = QStringLiteral("share/doc/sorabel/copyright");
const QString Changelog = QStringLiteral("share/doc/sorabel/changelog.Debian.gz");
const QString Readme = QStringLiteral("share/doc/sorabel/README.md.gz");
const QString LintianNotes = QStringLiteral("share/lintian/overrides/sorabel");

struct Run
{
    // Stays -1 when the program could not start or crashed, so a caller that compares it with 0
    // fails in both cases.
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and collects what it printed.
Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Error output joins normal output in one stream, so the text shown by a failed check includes
    // the tool's own complaints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    // A tool that is not on the machine ends here: the result names the program and keeps -1, so
    // the calling test fails instead of being skipped.
    if (!process.waitForStarted()) {
        result.output = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    process.waitForFinished(120000);
    result.output = QString::fromUtf8(process.readAll());
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// Takes r and c from 0 to 2 and reads the design table in steps of four: boardColor(1, 2) is
// DesignColors[4][8]. Both icon tests get their expected colors here.
QColor boardColor(int r, int c)
{
    const Color color = fixture::DesignColors[r * 4][c * 4];
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

// "Key=value" lines of the desktop entry's main group.
QHash<QString, QString> desktopEntry(const QString &path)
{
    QFile file(path);
    QHash<QString, QString> entry;
    // An unreadable file gives an empty hash, which the caller notices at its first comparison.
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool inMain = false;
    for (const QString &line : lines) {
        // A group header switches collecting on or off, so keys of a later group cannot replace
        // those of the main one.
        if (line.startsWith(QLatin1Char('[')))
            inMain = line == QStringLiteral("[Desktop Entry]");
        // The split is at the first '=', so a value may itself contain one. "Exec=sorabel %f" has
        // it at 4, giving the key "Exec" and the value "sorabel %f". Lines without '=' or with
        // nothing before it are dropped. Nothing is trimmed, and a repeated key keeps its last
        // value.
        const int equals = line.indexOf(QLatin1Char('='));
        if (inMain && equals > 0)
            entry.insert(line.left(equals), line.mid(equals + 1));
    }
    return entry;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void debianFilesOnlyInTheDebianComponent();
    void filesInTheirPlaces_data();
    void filesInTheirPlaces();
    void desktopEntry();
    void metainfo();
    void validatorsAccept_data();
    void validatorsAccept();
    void pngIconShowsTheBoard();
    void svgIconShowsTheBoard();
    void compressedWithoutNameOrTime_data();
    void compressedWithoutNameOrTime();
    void manualPageListsTheCommandLine_data();
    void manualPageListsTheCommandLine();
    void manualPageShowsItsJapanese();
    void copyrightIsMachineReadable();
    void installedProgramStarts();

private:
    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }
    QTemporaryDir m_prefix;
    // The Debian package's own files that a plain install put in.
    QStringList m_debianFilesOfPlainInstall;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const Run install = run(QStringLiteral(SORABEL_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(SORABEL_BINARY_DIR),
                             QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    for (const QString &path : {Changelog, LintianNotes}) {
        if (QFileInfo::exists(installed(path)))
            m_debianFilesOfPlainInstall << path;
    }
    // Then the package's own files too, as cpack installs them.
    const Run debian = run(QStringLiteral(SORABEL_CMAKE),
                           {QStringLiteral("--install"), QStringLiteral(SORABEL_BINARY_DIR),
                            QStringLiteral("--component"), QStringLiteral("debian"),
                            QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(debian.exitCode == 0, qPrintable(debian.output));
}

// A plain install (into ~/.local, say) has no use for a Debian changelog or
// lintian's notes.
void TestInstall::debianFilesOnlyInTheDebianComponent()
{
    QCOMPARE(m_debianFilesOfPlainInstall, QStringList());
}

void TestInstall::filesInTheirPlaces_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << Program;
    QTest::newRow("menu entry") << QStringLiteral("share/applications/%1.desktop").arg(AppId);
    QTest::newRow("scalable icon")
        << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId);
    QTest::newRow("256 icon")
        << QStringLiteral("share/icons/hicolor/256x256/apps/%1.png").arg(AppId);
    QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId);
    QTest::newRow("manual page") << ManPage;
    QTest::newRow("copyright") << Copyright;
    QTest::newRow("changelog") << Changelog;
    QTest::newRow("README") << Readme;
    QTest::newRow("lintian's notes") << LintianNotes;
}

void TestInstall::filesInTheirPlaces()
{
    QFETCH(QString, path);
    const QFileInfo info(installed(path));
    // The path is passed as the message because the bare condition would not say which file is
    // absent.
    QVERIFY2(info.isFile(), qPrintable(path));
    QVERIFY(info.size() > 0);
    if (path == Program)
        QVERIFY(info.isExecutable());
}

void TestInstall::desktopEntry()
{
    // The leading :: is needed: inside the class the plain name finds this slot, which takes no
    // arguments, and hides the function above.
    const auto entry =
        ::desktopEntry(installed(QStringLiteral("share/applications/%1.desktop").arg(AppId)));
    // A missing key reads as an empty string, so these comparisons also prove that the keys exist.
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("ソラベル"));
    QCOMPARE(entry.value(QStringLiteral("Categories")), QStringLiteral("Game;LogicGame;"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), AppId);
    // The command is the installed program, found on the PATH, given the file
    // that the menu entry is started with, if any.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("sorabel %f"));
    // The comment is Japanese, like everything the program shows.
    const QString comment = entry.value(QStringLiteral("Comment"));
    // The range covers hiragana and katakana. One such character is enough, but a comment in kanji
    // alone would not match.
    QVERIFY(comment.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}]"))));
}

void TestInstall::metainfo()
{
    QFile file(installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Elements are collected at whatever depth they occur and the lists are compared whole, so a
    // second id fails just as a missing one does.
    QStringList ids, launchables, images, releases;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("id"))
            ids << xml.readElementText();
        else if (name == QLatin1String("launchable"))
            launchables << xml.readElementText();
        else if (name == QLatin1String("image"))
            images << xml.readElementText();
        else if (name == QLatin1String("release"))
            releases << xml.attributes().value(QLatin1String("version")).toString();
    }
    // Broken XML also makes atEnd() true and ends the loop, so the error has to be asked for
    // before the lists mean anything.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(ids, QStringList{AppId});
    QCOMPARE(launchables, QStringList{AppId + QStringLiteral(".desktop")});
    // The count comes first because a failed comparison leaves the function, and first() must not
    // be called on an empty list.
    QCOMPARE(images.size(), 1);
    QVERIFY(images.first().startsWith(QStringLiteral("https://")));
    QCOMPARE(releases, QStringList{QStringLiteral("1.0.0")});
}

void TestInstall::validatorsAccept_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // The rows can use installed paths because Qt Test asks for them after initTestCase() has run.
    const QString desktop = installed(QStringLiteral("share/applications/%1.desktop").arg(AppId));
    const QString metainfo = installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId));
    QTest::newRow("desktop-file-validate")
        << QStringLiteral("desktop-file-validate") << QStringList{desktop};
    QTest::newRow("appstreamcli validate")
        << QStringLiteral("appstreamcli")
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo};
    // The installed tree as a whole: description, menu entry and icon agree.
    QTest::newRow("appstreamcli validate-tree")
        << QStringLiteral("appstreamcli")
        << QStringList{QStringLiteral("validate-tree"), QStringLiteral("--no-net"),
                       m_prefix.path()};
}

void TestInstall::validatorsAccept()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const Run result = run(program, arguments);
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    // desktop-file-validate prints only what is wrong, hints included.
    if (program == QStringLiteral("desktop-file-validate"))
        QVERIFY2(result.output.trimmed().isEmpty(), qPrintable(result.output));
}

void TestInstall::pngIconShowsTheBoard()
{
    QImage icon(installed(QStringLiteral("share/icons/hicolor/256x256/apps/%1.png").arg(AppId)));
    // An icon that cannot be loaded is a null image of size 0 by 0 and fails here, before a pixel
    // is read.
    QCOMPARE(icon.size(), QSize(256, 256));
    // The window icon's 32-unit board, 8 pixels to the unit: squares of 9 units
    // from 1 + 10 c, with black between them and around.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // A square is 9 * 8 = 72 pixels wide, so its middle lies 36 in. For c = 1 it starts at
            // 11 * 8 = 88 and the sample is at 124, well away from the edges.
            const QPoint centre((1 + c * 10) * 8 + 36, (1 + r * 10) * 8 + 36);
            QCOMPARE(icon.pixelColor(centre), boardColor(r, c));
            // The gap is the unit right after the square, sampled at its middle: x = 84 for c = 0,
            // between 80 and 88. For c = 2 it is x = 244, in the right border.
            const QPoint gap((10 + c * 10) * 8 + 4, (1 + r * 10) * 8 + 36);
            QCOMPARE(icon.pixelColor(gap), QColor(Qt::black));
        }
    }
    // The border is one unit, 8 pixels, so this point lies in the top left corner outside the
    // squares.
    QCOMPARE(icon.pixelColor(3, 3), QColor(Qt::black));
}

void TestInstall::svgIconShowsTheBoard()
{
    QFile file(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString viewBox;
    QStringList squares;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each rect becomes one string, "x y width height fill", so a single list comparison
        // checks geometry and color. The fill is lowered because QColor::name() writes its hex
        // digits in lower case.
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg"))
            viewBox = a.value(QLatin1String("viewBox")).toString();
        else if (xml.name() == QLatin1String("rect"))
            squares << QStringList{a.value(QLatin1String("x")).toString(),
                                   a.value(QLatin1String("y")).toString(),
                                   a.value(QLatin1String("width")).toString(),
                                   a.value(QLatin1String("height")).toString(),
                                   a.value(QLatin1String("fill")).toString().toLower()}
                           .join(QLatin1Char(' '));
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(viewBox, QStringLiteral("0 0 32 32"));

    // Order matters: SVG paints later elements over earlier ones, so the board has to come first.
    // The squares follow row by row; r = 1, c = 2 expects "21 11 9 9" and its color, and an extra
    // rect fails too.
    QStringList expected{QStringLiteral("0 0 32 32 #000000")}; // the black board
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            expected << QStringLiteral("%1 %2 9 9 %3")
                            .arg(1 + c * 10)
                            .arg(1 + r * 10)
                            .arg(boardColor(r, c).name());
    QCOMPARE(squares, expected);
}

void TestInstall::compressedWithoutNameOrTime_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("manual page") << ManPage;
    QTest::newRow("changelog") << Changelog;
    QTest::newRow("README") << Readme;
}

// gzip -9n: the header holds no file name and a zero time, so that building
// the package twice gives the same bytes; the best compression is flagged.
void TestInstall::compressedWithoutNameOrTime()
{
    QFETCH(QString, path);
    QFile file(installed(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Ten bytes are the fixed part of a gzip header; the size check below keeps at() within the
    // array.
    const QByteArray header = file.read(10);
    QCOMPARE(header.size(), 10);
    // The gzip signature, then the number of the deflate method.
    QCOMPARE(header.left(3), QByteArray("\x1f\x8b\x08"));
    QCOMPARE(header.at(3) & 0x08, 0); // no original file name
    // The time field is built by count because a string literal would end at its first zero byte.
    QCOMPARE(header.mid(4, 4), QByteArray(4, '\0'));
    QCOMPARE(int(header.at(8)), 2); // compressed with -9

    // Unpacking the whole file makes gzip verify the stored checksum, which the header checks
    // above cannot do.
    const Run text = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed(path)});
    QCOMPARE(text.exitCode, 0);
    QVERIFY(!text.output.isEmpty());
}

void TestInstall::manualPageListsTheCommandLine_data()
{
    // The texts are looked for in the page's source, not in its formatted form, so macro, quotes
    // and spaces must match exactly. In the C++ strings "\\-" stands for the page's "\-".
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << QStringLiteral(".TH SORABEL 6 ");
    QTest::newRow("--help") << QStringLiteral(".BR \\-h \", \" \\-\\-help");
    QTest::newRow("--version") << QStringLiteral(".BR \\-v \", \" \\-\\-version");
    QTest::newRow("--export") << QStringLiteral(".BI \\-\\-export \" FILE\"");
    QTest::newRow("--import") << QStringLiteral(".BI \\-\\-import \" LIST FILE\"");
    QTest::newRow("files") << QStringLiteral(".SH FILES");
    QTest::newRow("keys") << QStringLiteral(".SH KEYS");
}

void TestInstall::manualPageListsTheCommandLine()
{
    QFETCH(QString, text);
    const Run page = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed(ManPage)});
    QCOMPARE(page.exitCode, 0);
    QVERIFY2(page.output.contains(text), qPrintable(text));
}

// The page declares its encoding on its first line, so that man runs it
// through preconv; in a UTF-8 locale (C.UTF-8 is on every Debian system) the
// program's own words come out as they stand.
void TestInstall::manualPageShowsItsJapanese()
{
    const Run page = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed(ManPage)});
    QCOMPARE(page.exitCode, 0);
    QCOMPARE(page.output.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral(".\\\" -*- coding: UTF-8 -*-"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "MANOPT", "MANPAGER", "PAGER", "MANROFFOPT"})
        environment.remove(QString::fromLatin1(name));
    for (const char *name : {"LANG", "LC_ALL"})
        environment.insert(QString::fromLatin1(name), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const Run shown =
        run(QStringLiteral("man"), {QStringLiteral("-l"), installed(ManPage)}, environment);
    QVERIFY2(shown.exitCode == 0, qPrintable(shown.output));
    for (const QString &words :
         {QStringLiteral("“ソラベル”"), QStringLiteral("“問題集ファイルの選択”"),
          QStringLiteral("“ｵｰﾙｸﾘｱ”")})
        QVERIFY2(shown.output.contains(words),
                 qPrintable(words + QStringLiteral("\n") + shown.output));
}

void TestInstall::copyrightIsMachineReadable()
{
    QFile file(installed(Copyright));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    // The format line must be the very first line, and its closing newline rules out anything
    // after the address.
    QVERIFY(text.startsWith(QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    // The newlines on both sides demand a complete line, so a longer license name beginning with
    // Expat would not pass.
    QVERIFY(text.contains(QStringLiteral("\nFiles: *\n")));
    QVERIFY(text.contains(QStringLiteral("\nLicense: Expat\n")));
}

void TestInstall::installedProgramStarts()
{
    // The child gets a copy of the current environment plus two variables; the test's own
    // environment stays as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the program open its windows on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SORABEL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    const Run started = run(installed(Program), {}, environment);
    QVERIFY2(started.exitCode == 0, qPrintable(started.output));
}

// The test itself needs no GUI application: QImage and QColor work without one, and only the
// installed program, a separate process, opens windows.
QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
