// Puzzles as text: reading the forms puzzles are copied in, putting one on the
// board, the board's copy line, and the paste command with its message.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "board/puzzletext.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "puzzletexts.h"
#include "recordingmessages.h"

#include <QRegularExpression>
#include <QTest>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// The digits of a reading as a copy line, "." for an empty cell.
QString lineOf(const PuzzleDigits &digits)
{
    QString line;
    for (quint8 d : digits)
        line += d == 0 ? QChar(u'.') : QChar(u'0' + d);
    return line;
}

// Everything on the main window but the cells' texts and read-only flags.
QStringList everythingButTheCells(const BoardModel &model)
{
    // A snapshot to compare with another one of the same model, taken before and after an
    // operation. Numbers are turned into text so that one string list holds it all and QCOMPARE
    // can name the first entry that differs.
    QStringList state;
    for (int f = 0; f < FieldCount; ++f)
        state << model.text(Field(f));
    for (int b = 0; b < UnitCount; ++b)
        state << model.sumBox(b).text << QString::number(model.sumBox(b).color);
    state << model.hitList();
    for (int d = 1; d <= 9; ++d)
        state << QString::number(model.completion(d));
    // The colors of the cells belong to the snapshot: putting a puzzle on the board replaces texts
    // and locks but must leave the colors alone.
    for (int i = 0; i < CellCount; ++i)
        state << QString::number(model.cell(i).color);
    state << QString::number(model.selectedOption()) << QString::number(model.diagonalMode())
          << QString::number(model.judgementButtonsVisible());
    return state;
}

} // namespace

// Reading is tested on plain text first, then through the board. The tests that need a board build
// their own BoardModel, so no state passes from one to the next and their order does not matter.
class TestPuzzleText : public QObject
{
    Q_OBJECT
private slots:
    void readsPuzzleForms_data();
    void readsPuzzleForms();
    void refusesWhatIsNoPuzzle_data();
    void refusesWhatIsNoPuzzle();
    void readsLists_data();
    void readsLists();

    void appliedLikeALoadedProblem();
    void pasteOfNoPuzzleChangesNothing();

    void copyLine_data();
    void copyLine();
};

void TestPuzzleText::readsPuzzleForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line"); // the cells it holds, "." for empty

    const QString line = PuzzleLine;
    for (const QString &puzzle : {PuzzleLine, EmptyRowLine}) {
        for (const auto &[name, text] : puzzleForms(puzzle)) {
            // The suffix keeps the row names apart, since both puzzles go through the same list of
            // forms.
            const QString row = name + (puzzle == EmptyRowLine ? ", an empty row" : "");
            QTest::newRow(qPrintable(row)) << text << puzzle;
        }
    }
    QTest::newRow("one line with a description") << line + "  No. 12 | hard" << line;
    // Marks of a border behind the 81st cell must not turn the line into a border, which would be
    // skipped, and the dashes there must not count as empty cells.
    QTest::newRow("description holding a border's marks") << line + "\t:-+-'" << line;
    QTest::newRow("nine lines, CR LF, zeros") << inRows(withBlank(line, u'0'), "\r\n") << line;
    // A lone CR has to work as a line break too, and the break after the last row must not start
    // another one.
    QTest::newRow("nine lines, CR, dashes, final break")
        << inRows(withBlank(line, u'-'), "\r") + "\r" << line;
    // The replacement works on a copy, because line is still needed unchanged as the expected
    // result.
    QTest::newRow("cells apart by spaces and tabs")
        << QString(line).replace(QRegularExpression("(.)"), "\\1 \t") << line;
    QTest::newRow("grid drawing") << gridDrawing(line, false) << line;
    QTest::newRow("framed grid drawing, zeros") << gridDrawing(withBlank(line, u'0'), true) << line;
    QTest::newRow("grid drawing, CR LF") << gridDrawing(line, false).replace("\n", "\r\n") << line;
    QTest::newRow("full-width digits and zeros") << fullWidth(withBlank(line, u'0')) << line;
    QTest::newRow("full-width dots, ideographic spaces")
        << fullWidth(line).replace(QRegularExpression("(.)"), "\\1\u3000") << line;
    QTest::newRow("full-width grid drawing")
        << gridDrawing(fullWidth(line), true).replace("|", "｜").replace("+", "＋") << line;
    // The three marks for an empty cell, dash, zero and dot, may be mixed within one puzzle.
    QTest::newRow("notations mixed")
        << QStringLiteral(
               "53-07....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79")
        << line;
    // An empty board is a valid puzzle: 81 cells are required, but no givens.
    QTest::newRow("no given at all") << QString(81, u'0') << QString(81, u'.');
    QTest::newRow("leading and trailing blank lines") << "\n\n  " + inRows(line, "\n") + "\n\n"
                                                      << line;
    // A border line is skipped whole, whatever else it holds.
    QTest::newRow("border line holding digits") << inRows(line, "\n") + "\n12+3456" << line;
}

void TestPuzzleText::readsPuzzleForms()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    const PuzzleReading reading = readPuzzleText(text);
    // The digits are an optional. This check returns from the test with the reader's message when
    // they are absent, before they are dereferenced below.
    QVERIFY2(reading.digits, qPrintable(reading.message));
    QCOMPARE(reading.cellsFound, 81);
    QCOMPARE(lineOf(*reading.digits), line);
    QVERIFY(reading.message.isEmpty());

    // Pasted and copied again, the board gives the same line.
    BoardModel model;
    RecordingMessages messages;
    QVERIFY(PastePuzzle(model, text, messages));
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(boardLine(model), line);
}

void TestPuzzleText::refusesWhatIsNoPuzzle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cellsFound");
    QTest::addColumn<QString>("foreign"); // the character named in the message

    const QString line = PuzzleLine;
    QTest::newRow("80 cells") << line.left(80) << 80 << QString();
    QTest::newRow("82 cells") << line + "5" << 82 << QString();
    // Taking one dot out of the last row leaves 80 cells; the drawing around them is not counted.
    QTest::newRow("80 cells in a grid drawing")
        << gridDrawing(line, true).replace(". 7 9 |", "7 9 |") << 80 << QString();
    QTest::newRow("162 cells: two puzzles") << line + "\n" + line << 162 << QString();
    // Two letters replace two cells, so 79 are left, and the message names the first foreign
    // character only.
    QTest::newRow("letters") << QString(line).replace(0, 2, "AB") << 79 << "A";
    // The 30 cells found are the givens; an unknown mark is not counted as an empty cell.
    QTest::newRow("other blank mark") << withBlank(line, u'x') << 30 << "x";
    // The title adds two cells, its "." and its "1", to the 81. The letters add none, but the
    // first of them is named.
    QTest::newRow("a title line") << "No.1\n" + line << 83 << "N";
    QTest::newRow("empty") << QString() << 0 << QString();
    QTest::newRow("white space only") << " \n\t\r\n　" << 0 << QString();
    // A plus makes the whole line a border, so its dashes are not taken for empty cells.
    QTest::newRow("borders only") << "+---+\n---+---" << 0 << QString();
    // A character that cannot be seen is named by its code, as it would leave the quotes in the
    // message looking empty.
    QTest::newRow("control character") << line.left(40) + "\x01" + line.mid(40) << 81 << "U+0001";
    // Without a space or tab before it, text after the last cell is no description but a foreign
    // character. The count is right here, so the message speaks of the character alone.
    QTest::newRow("81 cells and a letter after them") << line + "x" << 81 << "x";
    QTest::newRow("81 cells and a title line") << "Puzzle\n" + line << 81 << "P";
    QTest::newRow("two .sdk puzzles") << sdkText(line) + "\n" + sdkText(line) << 162 << QString();
    QTest::newRow(".ss grid short of a row")
        << ssGrid(line).section('\n', 0, -2) << 72 << QString();
    // The character takes two UTF-16 units, and the message must name it whole and not one half of
    // it.
    QTest::newRow("a character beyond the basic plane")
        << line.left(80) + QString::fromUcs4(U"\U0001F600") << 80
        << QString::fromUcs4(U"\U0001F600");
}

void TestPuzzleText::refusesWhatIsNoPuzzle()
{
    QFETCH(QString, text);
    QFETCH(int, cellsFound);
    QFETCH(QString, foreign);
    const PuzzleReading reading = readPuzzleText(text);
    QVERIFY(!reading.digits);
    QCOMPARE(reading.cellsFound, cellsFound);
    // The message says what a puzzle is and how many cells were found,
    // unless there are 81 and a stray character is all that is wrong.
    const bool counted = cellsFound != 81 || foreign.isEmpty();
    QCOMPARE(reading.message.contains(
                 QStringLiteral("81マスの数字（1～9、空きマスは 0 か . か -）が必要")),
             counted);
    QCOMPARE(reading.message.contains(QStringLiteral("見つかったのは%1マスです。").arg(cellsFound)),
             counted);
    QCOMPARE(reading.message.contains(
                 QStringLiteral("「%1」はマスとして読めない文字です。").arg(foreign)),
             !foreign.isEmpty());
    // When there is no foreign character, the message must not quote an empty one.
    QVERIFY(!reading.message.contains(QStringLiteral("「」")));
}

void TestPuzzleText::readsLists_data()
{
    QTest::addColumn<QString>("text");
    // Per puzzle: its first line, then its copy line and description, or "!"
    // and what is wrong.
    QTest::addColumn<QStringList>("puzzles");

    const QString a = PuzzleLine;
    const QString b = OtherPuzzleLine;
    // A puzzle's first line is that of its first cell.
    auto good = [](int line, const QString &cells, const QString &description = QString()) {
        // Cells and description go in with one call of arg(), so a percent sign in a description
        // would not be taken for a place marker. Without a description the text ends in a space,
        // as it does in the test's own format.
        return QStringLiteral("%1 %2 %3").arg(line).arg(cells, description);
    };
    auto bad = [](int line, const QString &problem) {
        return QStringLiteral("%1 ! %2").arg(line).arg(problem);
    };
    const QString few = QStringLiteral("81マスの数字（1～9、空きマスは 0 か . か -）が必要ですが、"
                                       "見つかったのは%1マスです。");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("comments and headers only") << "# none\n[Puzzle]\n\n" << QStringList();
    QTest::newRow("one-line puzzles") << a + "\n" + b + "\n" << QStringList{good(1, a), good(2, b)};
    QTest::newRow("descriptions trimmed")
        << a + " \t 朝の問題  \n" + b + "\t| 2 |\r\n" + a + "|  No.3 |"
        << QStringList{good(1, a, "朝の問題"), good(2, b, "2"), good(3, a, "No.3")};
    QTest::newRow("grid drawings, one after another")
        << gridDrawing(a, true) + "\n" + boxedGrid(b) + "\n\n" + ssGrid(a)
        << QStringList{good(2, a), good(15, b), good(28, a)};
    QTest::newRow("mixed, with .sdk headers and comments")
        << "# list\n" + a + "\n[Puzzle]\n" + inRows(b, "\n") + "\n" + gridDrawing(a, false) + "\n" +
               b + " last"
        << QStringList{good(2, a), good(4, b), good(13, a), good(24, b, "last")};
    QTest::newRow("a letter in the middle")
        << a + "\n" + QString(b).replace(10, 1, "x") + "\n" + a
        << QStringList{good(1, a),
                       bad(2, "「x」はマスとして読めない文字です。"
                              "マスが多すぎます（81マス目のすぐ後に「3」があります）。")};
    // Here the letter is extra and the line still has its 81 cells, so the damage ends with that
    // line and the next puzzle is read normally.
    QTest::newRow("an extra letter in the middle")
        << a + "\n" + b.left(9) + "?" + b.mid(9) + "\n" + a
        << QStringList{good(1, a), bad(2, "「?」はマスとして読めない文字です。"), good(3, a)};
    QTest::newRow("80 cells, then 81") << b.left(80) + "\n" + a + "\n" + b
                                       << QStringList{bad(1, "マスが多すぎます（81マス目のすぐ後に"
                                                             "「3」があります）。"),
                                                      good(3, b)};
    QTest::newRow("82 cells") << a + "7\n" + b
                              << QStringList{bad(1, "マスが多すぎます（81マス目のすぐ後に"
                                                    "「7」があります）。"),
                                             good(2, b)};
    // Fifty characters are five rows of nine cells and a line break each, so 45 cells are found.
    QTest::newRow("cut short at the end")
        << a + "\n" + inRows(b, "\n").left(50) << QStringList{good(1, a), bad(2, few.arg(45))};
}

void TestPuzzleText::readsLists()
{
    QFETCH(QString, text);
    QFETCH(QStringList, puzzles);
    QStringList found;
    for (const ListedPuzzle &puzzle : readPuzzleList(text)) {
        // A listed puzzle has either digits or a problem, never both and never neither. Import
        // relies on telling the two apart.
        QCOMPARE(puzzle.problem.isEmpty(), bool(puzzle.digits));
        found << (puzzle.digits
                      ? QStringLiteral("%1 %2 %3")
                            .arg(puzzle.firstLine)
                            .arg(lineOf(*puzzle.digits), puzzle.description)
                      : QStringLiteral("%1 ! %2").arg(puzzle.firstLine).arg(puzzle.problem));
    }
    QCOMPARE(found, puzzles);
}

void TestPuzzleText::appliedLikeALoadedProblem()
{
    BoardModel model;
    // A board in play: a locked given where the puzzle has an empty cell,
    // colors, sums, problem fields, diagonal mode, a memo.
    model.setCellText(2, QStringLiteral("4 "));
    model.setCellReadOnly(2, true);
    model.setCellText(0, QStringLiteral("9"));
    model.setCellColor(5, 0x00FF0000);
    model.setSumBox(rowUnitIndex(1), QStringLiteral("46"), 0x000000FF);
    model.setText(Field::Setting, QStringLiteral("12"));
    model.setText(Field::TB_NUN, QStringLiteral("5 "));
    model.setText(Field::lblMondaiNum, QStringLiteral("7    "));
    model.setText(Field::txtMondaiMemo, QStringLiteral("朝の問題"));
    model.setText(Field::txtMemo01, QStringLiteral("前の数字 = 9"));
    model.setDiagonalMode(true);
    model.setSelectedOption(4);
    model.setCompletion(3, true);
    // Taken after the whole setup, so that the colors, sums and fields set above are what must
    // survive.
    const QStringList rest = everythingButTheCells(model);

    applyPuzzle(model, *readPuzzleText(PuzzleLine).digits);
    for (int i = 0; i < CellCount; ++i) {
        const QChar c = PuzzleLine.at(i);
        const bool given = c != QLatin1Char('.');
        // A given is stored as its digit and a trailing space, "5 " for example, and an empty cell
        // as no text at all.
        QCOMPARE(model.cellText(i), given ? QString(c) + QLatin1Char(' ') : QString());
        QCOMPARE(model.cell(i).readOnly, given);
    }
    QCOMPARE(everythingButTheCells(model), rest);
}

void TestPuzzleText::pasteOfNoPuzzleChangesNothing()
{
    BoardModel model;
    RecordingMessages messages;
    QVERIFY(PastePuzzle(model, PuzzleLine, messages));
    // An entry by the player in a cell without a given. It would be lost if the refused paste
    // cleared the board before it had read the text.
    model.setCellText(2, QStringLiteral("1"));
    const QStringList texts = cellTexts(model);
    const QStringList rest = everythingButTheCells(model);
    int announcements = 0;
    // Connected after the setup, so that just the signals of the refused paste are counted.
    connect(&model, &BoardModel::changed, this, [&] { ++announcements; });

    QVERIFY(!PastePuzzle(model, PuzzleLine.left(80), messages));
    QCOMPARE(messages.shown.size(), 1);
    // The paste command passes on the reader's message word for word and adds none of its own.
    QCOMPARE(messages.shown.first(), readPuzzleText(PuzzleLine.left(80)).message);
    QCOMPARE(cellTexts(model), texts);
    QVERIFY(model.cell(0).readOnly);
    QVERIFY(!model.cell(2).readOnly);
    QCOMPARE(everythingButTheCells(model), rest);
    QCOMPARE(announcements, 0);
}

void TestPuzzleText::copyLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copied");
    // The rows follow one rule: the text is read as a number, its fraction is cut off, and 1 to 9
    // give the digit. Anything else becomes ".", so 9.99 is still a 9, while 10 and 0.99 both
    // count as empty.
    QTest::newRow("digit") << "7"
                           << "7";
    QTest::newRow("loaded given") << "5 "
                                  << "5";
    QTest::newRow("leading space") << " 5"
                                   << "5";
    QTest::newRow("full-width digit") << "８"
                                      << "8";
    QTest::newRow("decimal rounds down") << "4.9"
                                         << "4";
    QTest::newRow("just below ten") << "9.99"
                                    << "9";
    QTest::newRow("ten") << "10"
                         << ".";
    QTest::newRow("two digits") << "12"
                                << ".";
    QTest::newRow("zero") << "0"
                          << ".";
    QTest::newRow("half") << "0.5"
                          << ".";
    QTest::newRow("negative") << "-3"
                              << ".";
    QTest::newRow("just below one") << "0.99"
                                    << ".";
    QTest::newRow("letter") << "A"
                            << ".";
    QTest::newRow("blank mark") << BlankMark << ".";
    QTest::newRow("empty") << ""
                           << ".";
    QTest::newRow("one space") << " "
                               << ".";
}

void TestPuzzleText::copyLine()
{
    QFETCH(QString, text);
    QFETCH(QString, copied);
    BoardModel model;
    loadGrid(model, SolvedGrid);
    // Index 40 is the middle cell, row 5 and column 5 (4 * 9 + 4). The other 80 keep their solved
    // digits, so a wrong position or a change next to it would show.
    model.setCellText(40, text);
    QString expected = SolvedGrid;
    // The grid's text has spaces between its digits. They have to go first, or position 40 would
    // not be cell 40.
    expected.remove(QLatin1Char(' '));
    expected[40] = copied.at(0);
    QCOMPARE(boardLine(model), expected);
}

QTEST_GUILESS_MAIN(TestPuzzleText)
#include "test_puzzletext.moc"
