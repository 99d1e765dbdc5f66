// The rules of the collection window on the model, with real files and a
// scripted file dialog: opening, choosing a file, the scroll bar, reading,
// writing with its numbering, the silent stops, and closing.
#include "board/boardmodel.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "collection/collectionwindow.h"
#include "filefixture.h"
#include "hints/sums.h"
#include "programrun.h"
#include "puzzletexts.h"
#include "recordingmessages.h"
#include "scriptedfiles.h"

#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

Q_DECLARE_METATYPE(sorabel::CollectionBox)

namespace {

// Problems 1 to 91, 50000 and 99999, the records between them zero bytes (a
// sparse file).
void writeManyRecords(const QString &path)
{
    writeFile(path, sampleRecords(91));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    for (const int n : {50000, 99999}) {
        QVERIFY(file.seek(qint64(n - 1) * 255));
        QCOMPARE(file.write(sampleRecord(n)), qint64(255));
    }
}

} // namespace

class TestCollectionWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void openingLoadsOnceWithTheInitialTexts();
    void openingRecomputesSumsAndDuplicatesAtOnce();
    void choosingFiles_data();
    void choosingFiles();
    void cancelledDialogKeepsTheFileChosenBefore();
    void fileThatCannotBeOpenedChangesNothing();
    void scrollBarStepsTheNumber();
    void scrollBarThatStaysPutKeepsTheNumber_data();
    void scrollBarThatStaysPutKeepsTheNumber();
    void readingByProblemNumber_data();
    void readingByProblemNumber();
    void readingFillsTheBoardAndKeepsTheWindow();
    void readingNeedsAChosenFile();
    void consecutiveWritesStoreConsecutiveProblems();
    void writingReachesTheLastProblemNumber_data();
    void writingReachesTheLastProblemNumber();
    void writingIgnoresWhatNamesNoRecord_data();
    void writingIgnoresWhatNamesNoRecord();
    void editedPathIsReadChosenFileIsWritten();
    void failedWriteKeepsTheNextNumber();
    void writeUnderAFreeNumberThatAnotherProgramTookIsRefused();
    void closingUnloadsAndOpeningAgainStartsAfresh();
    void writeAfterATypedNumberNamesTheRecordThere();

private:
    const CollectionWindowState &window() const { return m_model->collectionWindow(); }
    void choose(const QString &path)
    {
        m_files.answers = {path};
        ChooseCollectionFile(*m_model, m_files, m_messages);
    }
    void edit(CollectionBox box, const QString &text) { EditCollectionBox(*m_model, box, text); }

    OpenFolder m_folder;
    QString m_file;
    RecordingMessages m_messages;
    ScriptedFiles m_files;
    std::unique_ptr<BoardModel> m_model;
};

void TestCollectionWindow::init()
{
    m_file = m_folder.path(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    QFile::remove(m_file);
    m_messages.shown.clear();
    m_files = ScriptedFiles();
    m_model = std::make_unique<BoardModel>();
    OpenCollectionWindow(*m_model);
}

void TestCollectionWindow::openingLoadsOnceWithTheInitialTexts()
{
    QVERIFY(window().loaded);
    QVERIFY(window().shown);
    QCOMPARE(window().Text1, QStringLiteral("1"));
    QCOMPARE(window().Text2,
             QStringLiteral("上のボタンを押して問題集ファイルを選択してください。"));
    QCOMPARE(window().Text3, QStringLiteral("10"));
    QCOMPARE(window().chosenFile, QString());
    QCOMPARE(window().scrollValue, 1);
    QCOMPARE(window().largeStep, 1);

    writeFile(m_file, sampleRecords(4));
    choose(m_file);
    edit(CollectionBox::Text1, QStringLiteral("3"));
    const CollectionWindowState before = window();
    OpenCollectionWindow(*m_model);
    QCOMPARE(window(), before);

    // Loaded hidden (as the printout does), then opened: the texts stay too.
    CloseCollectionWindow(*m_model);
    LoadCollectionWindow(*m_model);
    QVERIFY(window().loaded);
    QVERIFY(!window().shown);
    edit(CollectionBox::Text3, QStringLiteral("7"));
    OpenCollectionWindow(*m_model);
    QVERIFY(window().shown);
    QCOMPARE(window().Text3, QStringLiteral("7"));
}

void TestCollectionWindow::openingRecomputesSumsAndDuplicatesAtOnce()
{
    CloseCollectionWindow(*m_model);
    clearBoard(*m_model, 0x0080FF80);
    loadGrid(*m_model, padded(QStringLiteral("55.......")));
    OpenCollectionWindow(*m_model);
    QCOMPARE(m_model->sumBox(rowUnitIndex(1)).text, QStringLiteral("10"));
    QCOMPARE(m_model->sumBox(boxUnitIndex(1)).text, QStringLiteral("10"));
    QCOMPARE(m_model->text(Field::Setting), QStringLiteral("2"));
    QCOMPARE(cellsColored(*m_model, m_model->colorSlots().ColorHit), (QList<int>{1, 2}));
    QCOMPARE(cellsColored(*m_model, White).size(), 79);

    // Reading a problem afterwards leaves the sums as they were.
    writeFile(m_file, sampleRecords(2));
    choose(m_file);
    ReadCollectionProblem(*m_model, m_messages);
    QCOMPARE(m_model->cellText(0), QStringLiteral("1 "));
    QCOMPARE(m_model->sumBox(rowUnitIndex(1)).text, QStringLiteral("10"));
}

void TestCollectionWindow::choosingFiles_data()
{
    QTest::addColumn<int>("records"); // -1: a new file
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("largeStep");
    QTest::newRow("new file") << -1 << QStringLiteral("1") << 1;
    QTest::newRow("empty file") << 0 << QStringLiteral("1") << 1;
    QTest::newRow("1 record") << 1 << QStringLiteral("2") << 1;
    QTest::newRow("12 records") << 12 << QStringLiteral("13") << 12;
}

void TestCollectionWindow::choosingFiles()
{
    QFETCH(int, records);
    QFETCH(QString, next);
    QFETCH(int, largeStep);
    if (records >= 0)
        writeFile(m_file, sampleRecords(records));
    choose(m_file);
    QCOMPARE(m_files.asked, 1);
    QCOMPARE(window().chosenFile, m_file);
    QCOMPARE(window().Text2, m_file);
    QCOMPARE(m_model->text(Field::lblMondaiFile), m_file);
    QCOMPARE(window().Text3, next);
    QCOMPARE(window().largeStep, largeStep);
    QCOMPARE(window().Text1, QStringLiteral("1"));
    QCOMPARE(readFile(m_file), sampleRecords(qMax(records, 0)));
    QVERIFY(QFileInfo(m_file).isFile());
    QVERIFY(m_messages.shown.isEmpty());
}

void TestCollectionWindow::cancelledDialogKeepsTheFileChosenBefore()
{
    writeFile(m_file, sampleRecords(5));
    choose(m_file);
    edit(CollectionBox::Text3, QStringLiteral("8"));
    const CollectionWindowState before = window();

    m_files.answers = {QString()}; // cancelled
    ChooseCollectionFile(*m_model, m_files, m_messages);
    QCOMPARE(m_files.asked, 2);
    QCOMPARE(window(), before);
    QCOMPARE(m_model->text(Field::lblMondaiFile), m_file);

    // The file chosen before still serves both commands.
    edit(CollectionBox::Text1, QStringLiteral("4"));
    ReadCollectionProblem(*m_model, m_messages);
    QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("4    "));
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(readFile(m_file).size(), 8 * 255);
    QCOMPARE(readFile(m_file).right(255), sampleRecord(4).replace(0, 1, "8"));
    QVERIFY(m_messages.shown.isEmpty());
}

void TestCollectionWindow::fileThatCannotBeOpenedChangesNothing()
{
    writeFile(m_file, sampleRecords(5));
    choose(m_file);
    const CollectionWindowState before = window();
    const QString missing = m_folder.path(QStringLiteral("no-such-folder/problems.dat"));
    choose(missing);
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(QDir::toNativeSeparators(missing)));
    QCOMPARE(window(), before);
    QCOMPARE(m_model->text(Field::lblMondaiFile), m_file);
}

void TestCollectionWindow::scrollBarStepsTheNumber()
{
    writeFile(m_file, sampleRecords(3));
    choose(m_file);
    ScrollCollectionNumber(*m_model, 2);
    QCOMPARE(window().Text1, QStringLiteral("2"));
    QCOMPARE(window().scrollValue, 2);
    ReadCollectionProblem(*m_model, m_messages);
    QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("2    "));

    // Typing does not move the bar; the bar overwrites what was typed.
    edit(CollectionBox::Text1, QStringLiteral("3"));
    QCOMPARE(window().scrollValue, 2);
    ScrollCollectionNumber(*m_model, 0);
    QCOMPARE(window().Text1, QStringLiteral("0"));
    const QStringList board = cellTexts(*m_model);
    ReadCollectionProblem(*m_model, m_messages);
    QCOMPARE(cellTexts(*m_model), board);
    QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("2    "));
}

void TestCollectionWindow::scrollBarThatStaysPutKeepsTheNumber_data()
{
    QTest::addColumn<int>("value"); // where the bar stands, and stays
    QTest::newRow("upper arrow at 0") << 0;
    QTest::newRow("lower arrow at 32767") << 32767;
    QTest::newRow("in between") << 40;
}

void TestCollectionWindow::scrollBarThatStaysPutKeepsTheNumber()
{
    QFETCH(int, value);
    ScrollCollectionNumber(*m_model, value);
    QCOMPARE(window().Text1, QString::number(value));
    edit(CollectionBox::Text1, QStringLiteral("5"));
    // An arrow that cannot move the bar reports the same position: no change
    // of the value, so Text1 keeps what was typed.
    ScrollCollectionNumber(*m_model, value);
    QCOMPARE(window().Text1, QStringLiteral("5"));
    QCOMPARE(window().scrollValue, value);
    ScrollCollectionNumber(*m_model, value == 0 ? 1 : value - 1);
    QCOMPARE(window().Text1, QString::number(value == 0 ? 1 : value - 1));
}

void TestCollectionWindow::readingByProblemNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("read"); // the problem-number label after; empty: nothing read
    QTest::newRow("1") << QStringLiteral("1") << QStringLiteral("1    ");
    QTest::newRow("90") << QStringLiteral("90") << QStringLiteral("90   ");
    QTest::newRow("91") << QStringLiteral("91") << QStringLiteral("91   ");
    QTest::newRow("50000") << QStringLiteral("50000") << QStringLiteral("50000");
    QTest::newRow("99999, the last") << QStringLiteral("99999") << QStringLiteral("99999");
    QTest::newRow("2.5 rounds to even") << QStringLiteral("2.5") << QStringLiteral("2    ");
    QTest::newRow("3.5 rounds to even") << QStringLiteral("3.5") << QStringLiteral("4    ");
    QTest::newRow("spaces around") << QStringLiteral(" 7 ") << QStringLiteral("7    ");
    QTest::newRow("100000") << QStringLiteral("100000") << QString();
    QTest::newRow("99999.6 rounds past the last") << QStringLiteral("99999.6") << QString();
    QTest::newRow("0") << QStringLiteral("0") << QString();
    QTest::newRow("-1") << QStringLiteral("-1") << QString();
    QTest::newRow("0.4 rounds to 0") << QStringLiteral("0.4") << QString();
    QTest::newRow("letters") << QStringLiteral("abc") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestCollectionWindow::readingByProblemNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, read);
    writeManyRecords(m_file);
    choose(m_file);
    edit(CollectionBox::Text1, number);
    loadGrid(*m_model, SolvedGrid);
    ReadCollectionProblem(*m_model, m_messages);
    QVERIFY(m_messages.shown.isEmpty());
    if (read.isEmpty()) {
        BoardModel solved;
        loadGrid(solved, SolvedGrid);
        QCOMPARE(cellTexts(*m_model), cellTexts(solved));
        QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("　"));
        return;
    }
    QCOMPARE(m_model->text(Field::lblMondaiNum), read);
    const int n = read.trimmed().toInt();
    QCOMPARE(m_model->text(Field::txtMondaiMemo),
             QStringLiteral("No.%1").arg(n).leftJustified(50, QLatin1Char(' ')));
}

void TestCollectionWindow::readingFillsTheBoardAndKeepsTheWindow()
{
    QByteArray record = sampleRecord(3);
    record[167] = '1';
    record.replace(168, 2, "5 ");
    writeFile(m_file, sampleRecords(2) + record);
    choose(m_file);
    edit(CollectionBox::Text1, QStringLiteral("3"));
    const CollectionWindowState before = window();
    ReadCollectionProblem(*m_model, m_messages);
    for (int k = 0; k < 81; ++k) {
        const int digit = (k + 3) % 10;
        QCOMPARE(m_model->cellText(k), digit ? QStringLiteral("%1 ").arg(digit) : QString());
        QCOMPARE(m_model->cell(k).readOnly, digit != 0);
    }
    QCOMPARE(m_model->text(Field::TB_NUN), QStringLiteral("5 "));
    QVERIFY(m_model->diagonalMode());
    QCOMPARE(window(), before); // no recount: Text3 stays
    QCOMPARE(readFile(m_file), sampleRecords(2) + record);
}

void TestCollectionWindow::readingNeedsAChosenFile()
{
    writeFile(m_file, sampleRecords(3));
    // A path typed into Text2 is no choice.
    edit(CollectionBox::Text2, m_file);
    const QStringList board = cellTexts(*m_model);
    ReadCollectionProblem(*m_model, m_messages);
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(cellTexts(*m_model), board);
    QCOMPARE(readFile(m_file), sampleRecords(3));

    // Chosen, but Text2 edited back to the prompt.
    choose(m_file);
    edit(CollectionBox::Text2, QString::fromUtf16(CollectionPrompt));
    ReadCollectionProblem(*m_model, m_messages);
    QCOMPARE(cellTexts(*m_model), board);
    QVERIFY(m_messages.shown.isEmpty());
}

void TestCollectionWindow::consecutiveWritesStoreConsecutiveProblems()
{
    writeFile(m_file, sampleRecords(12));
    choose(m_file);
    QCOMPARE(window().Text3, QStringLiteral("13"));
    clearBoard(*m_model);
    m_model->setCellText(0, QStringLiteral("1"));
    WriteCollectionProblem(*m_model, m_messages);
    m_model->setCellText(0, QStringLiteral("2"));
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(window().Text3, QStringLiteral("15"));
    const QByteArray bytes = readFile(m_file);
    QCOMPARE(bytes.size(), 14 * 255);
    QCOMPARE(bytes.left(12 * 255), sampleRecords(12));
    QCOMPARE(bytes.mid(12 * 255, 7), QByteArray("13   1 "));
    QCOMPARE(bytes.mid(13 * 255, 7), QByteArray("14   2 "));

    // Setting Text3 to an existing problem overwrites it.
    edit(CollectionBox::Text3, QStringLiteral("2"));
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(window().Text3, QStringLiteral("3"));
    QCOMPARE(readFile(m_file).mid(255, 7), QByteArray("2    2 "));
    QCOMPARE(readFile(m_file).size(), 14 * 255);
    QVERIFY(m_messages.shown.isEmpty());
}

void TestCollectionWindow::writingReachesTheLastProblemNumber_data()
{
    QTest::addColumn<QString>("number"); // in Text1 and Text3 alike
    QTest::newRow("91") << QStringLiteral("91");
    QTest::newRow("50000") << QStringLiteral("50000");
    QTest::newRow("99999, the last") << QStringLiteral("99999");
}

void TestCollectionWindow::writingReachesTheLastProblemNumber()
{
    QFETCH(QString, number);
    const int n = number.toInt();
    writeFile(m_file, sampleRecords(3));
    choose(m_file);
    clearBoard(*m_model);
    m_model->setCellText(0, QStringLiteral("7"));
    edit(CollectionBox::Text1, number);
    edit(CollectionBox::Text3, number);
    WriteCollectionProblem(*m_model, m_messages);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(window().Text3, QString::number(n + 1));
    const QByteArray bytes = readFile(m_file);
    QCOMPARE(bytes.size(), qint64(n) * 255);
    QCOMPARE(bytes.mid(qsizetype(n - 1) * 255, 7), number.toLatin1().leftJustified(5, ' ') + "7 ");
    // And what was written reads back into the board.
    clearBoard(*m_model);
    ReadCollectionProblem(*m_model, m_messages);
    QCOMPARE(m_model->cellText(0), QStringLiteral("7 "));
    QCOMPARE(m_model->text(Field::lblMondaiNum), number.leftJustified(5, QLatin1Char(' ')));
}

void TestCollectionWindow::writingIgnoresWhatNamesNoRecord_data()
{
    QTest::addColumn<CollectionBox>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("difficulty");
    QTest::newRow("problem number 100000")
        << CollectionBox::Text1 << QStringLiteral("100000") << QStringLiteral("3");
    QTest::newRow("problem number 0")
        << CollectionBox::Text1 << QStringLiteral("0") << QStringLiteral("3");
    QTest::newRow("problem number letters")
        << CollectionBox::Text1 << QStringLiteral("x") << QStringLiteral("3");
    QTest::newRow("next number letters")
        << CollectionBox::Text3 << QStringLiteral("abc") << QStringLiteral("3");
    QTest::newRow("next number 0")
        << CollectionBox::Text3 << QStringLiteral("0") << QStringLiteral("3");
    QTest::newRow("next number negative")
        << CollectionBox::Text3 << QStringLiteral("-2") << QStringLiteral("3");
    QTest::newRow("next number too long")
        << CollectionBox::Text3 << QStringLiteral("123456") << QStringLiteral("3");
    QTest::newRow("difficulty letters")
        << CollectionBox::Text3 << QStringLiteral("4") << QStringLiteral("x");
}

void TestCollectionWindow::writingIgnoresWhatNamesNoRecord()
{
    QFETCH(CollectionBox, box);
    QFETCH(QString, text);
    QFETCH(QString, difficulty);
    writeFile(m_file, sampleRecords(3));
    choose(m_file);
    edit(box, text);
    m_model->setText(Field::TB_NUN, difficulty);
    const CollectionWindowState before = window();
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(window(), before);
    QCOMPARE(readFile(m_file), sampleRecords(3));
    QVERIFY(m_messages.shown.isEmpty());
}

void TestCollectionWindow::editedPathIsReadChosenFileIsWritten()
{
    const QString other = m_folder.path(QStringLiteral("other.dat"));
    writeFile(m_file, sampleRecords(2));
    QByteArray otherRecords = sampleRecords(6).mid(3 * 255);
    writeFile(other, otherRecords); // problems 4, 5, 6 as records 1, 2, 3
    choose(m_file);
    edit(CollectionBox::Text2, other);
    ReadCollectionProblem(*m_model, m_messages);
    QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("4    "));
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(readFile(other), otherRecords);
    QCOMPARE(readFile(m_file).size(), 3 * 255);
    QCOMPARE(readFile(m_file).mid(2 * 255, 5), QByteArray("3    "));
    QCOMPARE(readFile(m_file).mid(2 * 255 + 5), sampleRecord(4).mid(5));
}

void TestCollectionWindow::failedWriteKeepsTheNextNumber()
{
    writeFile(m_file, sampleRecords(2));
    choose(m_file);
    QVERIFY(QFile::remove(m_file));
    QVERIFY(QDir().mkpath(m_file)); // the chosen path is a folder now
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(QDir::toNativeSeparators(m_file)));
    QCOMPARE(window().Text3, QStringLiteral("3"));
    QDir(m_file).removeRecursively();
}

void TestCollectionWindow::writeUnderAFreeNumberThatAnotherProgramTookIsRefused()
{
    // The window shows 13 as the next free number; then the program's own
    // --import, another process, adds problems 13 to 15.
    writeFile(m_file, sampleRecords(12));
    choose(m_file);
    QCOMPARE(window().Text3, QStringLiteral("13"));
    const QString list = m_folder.path(QStringLiteral("three.txt"));
    writeFile(list, (PuzzleLine + "\n" + OtherPuzzleLine + "\n" + PuzzleLine + "\n").toUtf8());
    QCOMPARE(runProgram({QStringLiteral("--import"), list, m_file}).status, 0);
    const QByteArray imported = readFile(m_file);
    QCOMPARE(imported.size(), 15 * 255);

    loadGrid(*m_model, PuzzleLine);
    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(readFile(m_file), imported);
    expectOneMessage(m_messages,
                     {QStringLiteral("ほかのプログラムによって変更されました"),
                      QStringLiteral("問題番号 13 にはすでに"), QDir::toNativeSeparators(m_file)});
    QCOMPARE(window().Text3, QStringLiteral("16"));

    // The new free number is written, and then the next.
    m_messages.shown.clear();
    WriteCollectionProblem(*m_model, m_messages);
    WriteCollectionProblem(*m_model, m_messages);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readFile(m_file).size(), 17 * 255);
    QCOMPARE(window().Text3, QStringLiteral("18"));

    // A number the user types overwrites what it names.
    edit(CollectionBox::Text3, QStringLiteral("14"));
    WriteCollectionProblem(*m_model, m_messages);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readFile(m_file).mid(13 * 255, 255),
             readFile(m_file).mid(15 * 255, 255).replace(0, 5, "14   "));
    QCOMPARE(window().Text3, QStringLiteral("15"));
}

void TestCollectionWindow::writeAfterATypedNumberNamesTheRecordThere()
{
    // The user overwrites problem 10 of 11; the window then offers 11,
    // which it never checked: a write there refuses to overwrite it, and
    // says that problem 11 exists, blaming no other program.
    writeFile(m_file, sampleRecords(11));
    choose(m_file);
    QCOMPARE(window().Text3, QStringLiteral("12"));
    loadGrid(*m_model, PuzzleLine);
    edit(CollectionBox::Text3, QStringLiteral("10"));
    WriteCollectionProblem(*m_model, m_messages);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(window().Text3, QStringLiteral("11"));
    const QByteArray written = readFile(m_file);
    QCOMPARE(written.mid(10 * 255), sampleRecord(11));

    WriteCollectionProblem(*m_model, m_messages);
    QCOMPARE(readFile(m_file), written);
    expectOneMessage(m_messages, {QStringLiteral("問題番号 11 にはすでに問題があります。"),
                                  QStringLiteral("何も書き込んでいません。")});
    QVERIFY(!m_messages.shown.first().contains(QStringLiteral("ほかのプログラム")));
    QCOMPARE(window().Text3, QStringLiteral("12"));

    // The free number the window now shows is written.
    m_messages.shown.clear();
    WriteCollectionProblem(*m_model, m_messages);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readFile(m_file).size(), 12 * 255);
    QCOMPARE(window().Text3, QStringLiteral("13"));
}

void TestCollectionWindow::closingUnloadsAndOpeningAgainStartsAfresh()
{
    writeFile(m_file, sampleRecords(4));
    choose(m_file);
    edit(CollectionBox::Text1, QStringLiteral("2"));
    ReadCollectionProblem(*m_model, m_messages);
    ScrollCollectionNumber(*m_model, 9);
    const QStringList board = cellTexts(*m_model);

    CloseCollectionWindow(*m_model);
    QCOMPARE(window(), CollectionWindowState{});
    // The rules do nothing while the window is not loaded.
    ScrollCollectionNumber(*m_model, 3);
    edit(CollectionBox::Text1, QStringLiteral("3"));
    m_files.answers = {m_file};
    ChooseCollectionFile(*m_model, m_files, m_messages);
    QCOMPARE(window(), CollectionWindowState{});
    QCOMPARE(m_files.asked, 1);
    // The main window keeps the problem it shows.
    QCOMPARE(m_model->text(Field::lblMondaiFile), m_file);
    QCOMPARE(m_model->text(Field::lblMondaiNum), QStringLiteral("2    "));
    QCOMPARE(cellTexts(*m_model), board);

    OpenCollectionWindow(*m_model);
    QCOMPARE(window().Text1, QStringLiteral("1"));
    QCOMPARE(window().Text2, QString::fromUtf16(CollectionPrompt));
    QCOMPARE(window().Text3, QStringLiteral("10"));
    QCOMPARE(window().chosenFile, QString());
    QCOMPARE(window().scrollValue, 1);
    QCOMPARE(window().largeStep, 1);
}

QTEST_GUILESS_MAIN(TestCollectionWindow)
#include "test_collectionwindow.moc"
