// The board printout: the 29 lines of the page, the piece each cell text
// makes, the collection window's texts on the file line, and the print
// command's dialog, cancel and printer failure.
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "collection/collectionwindow.h"
#include "print/printout.h"
#include "recordingmessages.h"
#include "recordingprinter.h"

#include <QTest>

using namespace sorabel;

namespace {

// 33 characters: five spaces, an X, eight times "--+", then "--X". It is shorter than a row line,
// which has at least 43.
const QString Border = QStringLiteral("     X--+--+--+--+--+--+--+--+--X");
const QString Prompt = QString::fromUtf16(CollectionPrompt);

// The file line for these two texts of the collection window.
QString fileLine(const QString &text2, const QString &text1)
{
    // The arguments follow the printed order, file before number, which is the reverse of the
    // numbering of Text1 and Text2.
    return QStringLiteral("   ファイル名　==> ") + text2 + QStringLiteral("  問題番号 ==> ") +
           text1;
}

// Row line r (1..9) of a page.
QString rowLine(const QStringList &page, int row)
{
    // The first eleven lines are the heading, and a border follows each row, so rows stand on odd
    // indexes: row 1 at 11, row 4 at 17, row 9 at 27. The row is not range-checked.
    return page[11 + 2 * (row - 1)];
}

} // namespace

// The first group of tests checks the text that PrintoutLines and PrintoutPiece make from a model
// and two strings. The second runs PrintBoard with a recording printer and recording messages, so
// the dialog, the pages and the user's messages can be inspected without a real printer.
class TestPrintout : public QObject
{
    Q_OBJECT
private slots:
    void pageAtStartUp();
    void pieces_data();
    void pieces();
    void rowLengths_data();
    void rowLengths();
    void loadedRow();
    void fileLineShowsTheCollectionTexts();

    void printingLoadsTheCollectionWindowHidden();
    void printingAfterTheWindowWasClosedShowsThePromptAgain();
    void printingKeepsAShownWindowAsItIs();
    void cancelShowsTheMessageAndPrintsNothing();
    void failingPrinterIsReported();
};

void TestPrintout::pageAtStartUp()
{
    BoardModel model;
    const QString blankRow = QStringLiteral("      |   |   |   |   |   |   |   |   |   |");
    QStringList expected = {
        QString(),
        QString(),
        QString(),
        QStringLiteral("        ==  <<   ヨツバネモザイク   >>  =="),
        QString(),
        QString(),
        fileLine(Prompt, QStringLiteral("1")),
        QString(),
        QString(),
        Border,
        QStringLiteral("     |  +  +  +  +||+--+--+--+--X"),
    };
    // Eleven heading lines plus nine pairs of row and border give the 29 lines of the page.
    for (int row = 1; row <= 9; ++row)
        expected << blankRow << Border;

    const QStringList page = PrintoutLines(model, Prompt, QStringLiteral("1"));
    QCOMPARE(page.size(), PrintoutLineCount);
    QCOMPARE(page, expected);
    // Count the quoted pieces character by character as well.
    QCOMPARE(page[3].indexOf(QLatin1String("==")), 8);
    // The sum is 34, with the eight characters of the title in the middle; it catches a space lost
    // in both the code and the expected text.
    QCOMPARE(page[3].size(), 8 + 2 + 2 + 2 + 3 + 8 + 3 + 2 + 2 + 2);
    QCOMPARE(Border.size(), 5 + 1 + 8 * 3 + 3);
    QCOMPARE(blankRow.size(), 7 + 9 * 4);
}

// One character is padded with two spaces in front, two characters with one, and BlankMark gives
// three spaces. An empty text, or one of three or more characters, gives four spaces, which makes
// the piece one character longer and shifts the rest of the row.
void TestPrintout::pieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::newRow("typed digit") << "5"
                                 << "  5|";
    QTest::newRow("digit from a file") << "5 "
                                       << " 5 |";
    QTest::newRow("BlankMark") << BlankMark << "   |";
    QTest::newRow("empty") << ""
                           << "    |";
    QTest::newRow("three characters") << "123"
                                      << "    |";
    QTest::newRow("four characters") << "1234"
                                     << "    |";
    QTest::newRow("full-width digit counts as one") << "５"
                                                    << "  ５|";
    QTest::newRow("two full-width") << "５６"
                                    << " ５６|";
    // This character takes two UTF-16 units in a QString, so size() would say 2 and give one
    // leading space. Two are expected, so code points are counted.
    QTest::newRow("character beyond the basic plane counts as one")
        << QString::fromUcs4(U"\U0002000B")
        << QStringLiteral("  ") + QString::fromUcs4(U"\U0002000B|");
}

void TestPrintout::pieces()
{
    QFETCH(QString, text);
    QFETCH(QString, piece);
    QCOMPARE(PrintoutPiece(text), piece);

    // The piece stands in the row line of the cell's row, at its column.
    BoardModel model;
    model.setCellText(CellIndex(CellNo(4, 3)), text);
    const QString row = rowLine(PrintoutLines(model, Prompt, "1"), 4);
    const QString blank = QStringLiteral("   |");
    // Seven characters of margin, two blank pieces for columns 1 and 2, the piece itself, then six
    // blanks for columns 4 to 9.
    QCOMPARE(row, QStringLiteral("      |") + blank + blank + piece + blank.repeated(6));
}

// The margin is 7 characters. Nine pieces of 4 make 43, and nine pieces of 5, as for empty or long
// texts, make 52. The line is allowed to grow past the border.
void TestPrintout::rowLengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("typed digits") << "7" << 43;
    QTest::newRow("empty cells") << "" << 52;
    QTest::newRow("digits from a file") << "7 " << 43;
    QTest::newRow("long texts") << "12345" << 52;
}

void TestPrintout::rowLengths()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    BoardModel model;
    for (int column = 1; column <= 9; ++column)
        model.setCellText(CellIndex(CellNo(9, column)), text);
    const QStringList page = PrintoutLines(model, Prompt, "1");
    QCOMPARE(rowLine(page, 9).size(), length);
    // The wider row must not disturb the line after it: the page still ends with the plain border.
    QCOMPARE(page.last(), Border);
}

void TestPrintout::loadedRow()
{
    // A problem read from a collection file: digits as "d ", empty cells as BlankMark.
    BoardModel model;
    const QStringList row = {"5 ",      "3 ",      BlankMark, BlankMark, "7 ",
                             BlankMark, BlankMark, BlankMark, "9 "};
    for (int column = 1; column <= 9; ++column)
        model.setCellText(CellIndex(CellNo(1, column)), row[column - 1]);
    // A typed digit has no trailing space, so it prints as "  6|", one place to the right of the "
    // 5 |" from a file.
    model.setCellText(CellIndex(CellNo(2, 1)), "6");
    const QStringList page = PrintoutLines(model, Prompt, "1");
    QCOMPARE(rowLine(page, 1), QStringLiteral("      | 5 | 3 |   |   | 7 |   |   |   | 9 |"));
    QCOMPARE(rowLine(page, 2), QStringLiteral("      |  6|   |   |   |   |   |   |   |   |"));
    // Rows are separated by the border, in order.
    QCOMPARE(page[12], Border);
    // Row 2 stands at index 13, so these two borders enclose it.
    QCOMPARE(page[14], Border);
}

void TestPrintout::fileLineShowsTheCollectionTexts()
{
    BoardModel model;
    // The path mixes Japanese characters and a space, and is expected whole, neither shortened nor
    // quoted.
    const QString path = QStringLiteral("/home/user/問題集/mondai 01.dat");
    const QStringList page = PrintoutLines(model, path, QStringLiteral("12"));
    QCOMPARE(page[6],
             QStringLiteral("   ファイル名　==> /home/user/問題集/mondai 01.dat  問題番号 ==> 12"));
    // The wide space U+3000 follows three plain spaces and the five characters of ファイル名, so it
    // stands at index 8. An ordinary space there would look much the same in the source.
    QCOMPARE(page[6].indexOf(QChar(0x3000)), 3 + 5);
}

void TestPrintout::printingLoadsTheCollectionWindowHidden()
{
    BoardModel model;
    fixture::RecordingPrinter printer;
    fixture::RecordingMessages messages;
    QVERIFY(!model.collectionWindow().loaded);

    PrintBoard(model, printer, messages);

    QCOMPARE(printer.dialogs, 1);
    QCOMPARE(printer.pages.size(), 1);
    // The model is read after printing, but the cells are unchanged, so the same page can be built
    // again from it. Prompt and "1" are what a freshly loaded collection window holds.
    QCOMPARE(printer.pages[0], PrintoutLines(model, Prompt, "1"));
    QCOMPARE(printer.pages[0][6], fileLine(Prompt, "1"));
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(model.collectionWindow().loaded);
    QVERIFY(!model.collectionWindow().shown);
}

void TestPrintout::printingAfterTheWindowWasClosedShowsThePromptAgain()
{
    // A problem was read from a chosen file; the main window shows the file
    // and the number.
    BoardModel model;
    LoadCollectionWindow(model);
    // A copy of the loaded state is edited and written back as a whole, so fields not set here
    // keep their loaded values.
    CollectionWindowState chosen = model.collectionWindow();
    chosen.shown = true;
    chosen.chosenFile = chosen.Text2 = QStringLiteral("/data/mondai.dat");
    chosen.Text1 = QStringLiteral("7");
    model.setCollectionWindow(chosen);
    // The main window's labels get the same file and number, so that after the collection window
    // is unloaded they differ from what is printed.
    model.setText(Field::lblMondaiFile, chosen.Text2);
    model.setText(Field::lblMondaiNum, QStringLiteral("7"));
    fixture::RecordingPrinter printer;
    fixture::RecordingMessages messages;

    PrintBoard(model, printer, messages);
    QCOMPARE(printer.pages.last()[6], fileLine("/data/mondai.dat", "7"));

    // "戻る" unloads the collection window; the printout then loads it afresh.
    model.setCollectionWindow(CollectionWindowState{});
    PrintBoard(model, printer, messages);
    // The labels still name the old file, yet the prompt is printed: the file line comes from the
    // collection window alone.
    QCOMPARE(printer.pages.last()[6], fileLine(Prompt, "1"));
    QCOMPARE(model.text(Field::lblMondaiFile), QStringLiteral("/data/mondai.dat"));
    QCOMPARE(model.text(Field::lblMondaiNum), QStringLiteral("7"));
    QVERIFY(model.collectionWindow().loaded);
    QVERIFY(!model.collectionWindow().shown);
}

void TestPrintout::printingKeepsAShownWindowAsItIs()
{
    BoardModel model;
    fixture::loadGrid(model, fixture::SolvedGrid);
    LoadCollectionWindow(model);
    CollectionWindowState shown = model.collectionWindow();
    shown.shown = true;
    shown.Text1 = QStringLiteral("abc"); // the user's own text is printed as it stands
    shown.Text2 = QStringLiteral("edited.dat");
    model.setCollectionWindow(shown);
    // Taken before printing, to show that PrintBoard leaves the cells as they were.
    const QStringList cellsBefore = fixture::cellTexts(model);
    fixture::RecordingPrinter printer;
    fixture::RecordingMessages messages;

    PrintBoard(model, printer, messages);

    // The whole state is compared, so a reload that reset the texts or hid the window would fail
    // here.
    QCOMPARE(model.collectionWindow(), shown);
    QCOMPARE(fixture::cellTexts(model), cellsBefore);
    QCOMPARE(printer.pages[0][6], fileLine("edited.dat", "abc"));
    QCOMPARE(rowLine(printer.pages[0], 1),
             QStringLiteral("      |  5|  3|  4|  6|  7|  8|  9|  1|  2|"));
}

void TestPrintout::cancelShowsTheMessageAndPrintsNothing()
{
    BoardModel model;
    fixture::RecordingPrinter printer;
    // The recording printer now answers its dialog with a refusal.
    printer.accept = false;
    fixture::RecordingMessages messages;

    PrintBoard(model, printer, messages);

    QCOMPARE(printer.dialogs, 1);
    // The dialog comes before the page is sent, so a refusal leaves no page behind.
    QVERIFY(printer.pages.isEmpty());
    QCOMPARE(messages.shown, QStringList{QStringLiteral("印刷がキャンセルされました。")});
    // Nothing was read, so the collection window was not loaded.
    QVERIFY(!model.collectionWindow().loaded);
}

void TestPrintout::failingPrinterIsReported()
{
    BoardModel model;
    fixture::RecordingPrinter printer;
    printer.failure = QStringLiteral("プリンターを使用できません。");
    fixture::RecordingMessages messages;

    PrintBoard(model, printer, messages);

    // The page was handed over before the failure came back, so it is recorded although printing
    // failed.
    QCOMPARE(printer.pages.size(), 1);
    QCOMPARE(messages.shown.size(), 1);
    // The message opens with a fixed sentence and also carries the printer's own reason.
    QVERIFY(messages.shown[0].startsWith(QStringLiteral("印刷できませんでした。")));
    QVERIFY(messages.shown[0].contains(*printer.failure));

    // The next print goes on as usual.
    printer.failure.reset();
    PrintBoard(model, printer, messages);
    QCOMPARE(printer.pages.size(), 2);
    // Still the one message from the failed attempt: the successful print adds a page but no
    // message.
    QCOMPARE(messages.shown.size(), 1);
}

QTEST_GUILESS_MAIN(TestPrintout)
#include "test_printout.moc"
