// Puzzles as text: reading the forms puzzles are copied in, putting one on the
// board, the board's copy line, and the paste command with its message.
#include "board/boardmodel.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "listforms.h"
#include "lists/puzzletext.h"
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
    // A value of 0 is an empty cell; 1 to 9 are turned into their characters by adding to the code
    // of 0.
    for (quint8 d : digits)
        line += d == 0 ? QChar(u'.') : QChar(u'0' + d);
    return line;
}

// Everything on the main window but the cells' texts and read-only flags.
QStringList everythingButTheCells(const BoardModel &model)
{
    // One flat list in a fixed order, so two snapshots can be compared in a single QCOMPARE, which
    // reports the first index that differs. State added to the board that a paste must leave alone
    // belongs in here too.
    QStringList state;
    for (int f = 0; f < FieldCount; ++f)
        state << model.text(Field(f));
    for (int b = 0; b < UnitCount; ++b)
        state << model.sumBox(b).text << QString::number(model.sumBox(b).color);
    state << model.hitList();
    for (int d = 1; d <= 9; ++d)
        state << QString::number(model.completion(d));
    // The cells' colors are part of the snapshot: only their texts and read-only flags may change
    // when a puzzle is put on the board.
    for (int i = 0; i < CellCount; ++i)
        state << QString::number(model.cell(i).color);
    state << QString::number(model.selectedOption()) << QString::number(model.diagonalMode())
          << QString::number(model.judgementButtonsVisible());
    return state;
}

} // namespace

// The same texts go through three ways in: readPuzzleText for a single puzzle, readPuzzleList for
// many, and PastePuzzle, which reads one and puts it on a board. The class has no members; each
// test creates the board and message recorder it needs, so the tests can run in any order. Most
// tables compare cells as an 81-character line, with a dot for an empty cell.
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
    void readsRealListForms_data();
    void readsRealListForms();
    void refusesBadLists_data();
    void refusesBadLists();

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
    // The second puzzle has a row without any given, which a reader could take for a border or a
    // blank line in some of the forms.
    for (const QString &puzzle : {PuzzleLine, EmptyRowLine}) {
        for (const auto &[name, text] : puzzleForms(puzzle)) {
            // The suffix keeps the row names of the two puzzles apart.
            const QString row = name + (puzzle == EmptyRowLine ? ", an empty row" : "");
            QTest::newRow(qPrintable(row)) << text << puzzle;
        }
    }
    QTest::newRow("one line with a description") << line + "  No. 12 | hard" << line;
    // Border characters after a complete line of cells belong to the description and must not turn
    // the line into a border.
    QTest::newRow("description holding a border's marks") << line + "\t:-+-'" << line;
    QTest::newRow("nine lines, CR LF, zeros") << inRows(withBlank(line, u'0'), "\r\n") << line;
    // Here the dash stands for an empty cell although it is also a border character, and a lone CR
    // ends each row, the last one included.
    QTest::newRow("nine lines, CR, dashes, final break")
        << inRows(withBlank(line, u'-'), "\r") + "\r" << line;
    // The pattern puts a space and a tab after every single character, so no two cells touch.
    QTest::newRow("cells apart by spaces and tabs")
        << QString(line).replace(QRegularExpression("(.)"), "\\1 \t") << line;
    QTest::newRow("grid drawing") << gridDrawing(line, false) << line;
    QTest::newRow("framed grid drawing, zeros") << gridDrawing(withBlank(line, u'0'), true) << line;
    QTest::newRow("grid drawing, CR LF") << gridDrawing(line, false).replace("\n", "\r\n") << line;
    QTest::newRow("full-width digits and zeros") << fullWidth(withBlank(line, u'0')) << line;
    // U+3000 is the ideographic space. It has to separate cells just as an ordinary space does.
    QTest::newRow("full-width dots, ideographic spaces")
        << fullWidth(line).replace(QRegularExpression("(.)"), "\\1\u3000") << line;
    // The frame's bars and crosses are replaced by their full-width forms as well as the digits,
    // so borders must be recognised in both widths.
    QTest::newRow("full-width grid drawing")
        << gridDrawing(fullWidth(line), true).replace("|", "｜").replace("+", "＋") << line;
    // Dash, zero and dot all mean an empty cell within the same line; the reader must not settle
    // on one mark for the whole text.
    QTest::newRow("notations mixed")
        << QStringLiteral(
               "53-07....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79")
        << line;
    // Eighty-one empty cells are still a puzzle: what counts is the number of cells, not the
    // givens.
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
    // Has to come before the digits are dereferenced below; on failure the reader's own message is
    // shown.
    QVERIFY2(reading.digits, qPrintable(reading.message));
    QCOMPARE(reading.cellsFound, 81);
    QCOMPARE(lineOf(*reading.digits), line);
    QVERIFY(reading.message.isEmpty());

    // Pasted and copied again, the board gives the same line.
    BoardModel model;
    RecordingMessages messages;
    // The paste does its own reading of the raw text, so this covers the whole way from clipboard
    // text to board and back to the copy line.
    QVERIFY(PastePuzzle(model, text, messages));
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(boardLine(model), line);
}

void TestPuzzleText::refusesWhatIsNoPuzzle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said"); // in the message after its first line

    const QString line = PuzzleLine;
    // Two message patterns that the rows fill in: the number of cells found, and the character
    // that can't be a cell.
    const QString count = QStringLiteral("見つかったのは%1マスです。");
    const QString foreign = QStringLiteral("「%1」はマスとして読めない文字です。");
    QTest::newRow("80 cells") << line.left(80) << count.arg(80);
    QTest::newRow("82 cells") << line + "5" << count.arg(82);
    QTest::newRow("a row of 8 in a grid drawing")
        << gridDrawing(line, true).replace(". 7 9 |", "7 9 |")
        << "12行目：盤の行には9マスが必要ですが、この行は8マスです。";
    QTest::newRow("two puzzles") << line + "\n" + line << "問題が2問あります。";
    QTest::newRow("two .sdk puzzles")
        << sdkText(line) + "\n" + sdkText(line) << "問題が2問あります。";
    // With several foreign characters the first one is named, here A and not B.
    QTest::newRow("letters in the run") << QString(line).replace(0, 2, "AB") << foreign.arg("A");
    QTest::newRow("other blank mark") << withBlank(line, u'x') << foreign.arg("x");
    QTest::newRow("empty") << QString() << count.arg(0);
    // The ideographic space at the end counts as white space too, not as a foreign character.
    QTest::newRow("white space only") << " \n\t\r\n　" << count.arg(0);
    QTest::newRow("borders only") << "+---+\n---+---" << count.arg(0);
    // A control character can't be seen in a message, so its code is given instead.
    QTest::newRow("control character")
        << line.left(40) + "\x01" + line.mid(40) << foreign.arg("U+0001");
    // Without a space or tab before it the letter is no description but a character standing where
    // a cell would be.
    QTest::newRow("81 cells and a letter after them") << line + "x" << foreign.arg("x");
    // section() from 0 to -2 leaves out the last line, the grid's ninth row. The fault is reported
    // at the line where the grid starts.
    QTest::newRow(".ss grid short of a row")
        << ssGrid(line).section('\n', 0, -2) << "1行目：盤が8行で終わっています（9行が必要です）。";
    // This character takes two UTF-16 units. The message must show it whole and not half of the
    // pair.
    QTest::newRow("a character beyond the basic plane")
        << line.left(80) + QString::fromUcs4(U"\U0001F600")
        << foreign.arg(QString::fromUcs4(U"\U0001F600"));
    // Words may follow 81 cells written without gaps, but not cells set apart by spaces, where the
    // end of the puzzle can't be told from a stray text.
    QTest::newRow("a description after spaced cells")
        << QString(line).replace(QRegularExpression("(.)"), "\\1 ") + "hard"
        << "81マスの後に文字があります。";
}

void TestPuzzleText::refusesWhatIsNoPuzzle()
{
    QFETCH(QString, text);
    QFETCH(QString, said);
    const PuzzleReading reading = readPuzzleText(text);
    // A refused text gives no digits at all, not even the cells that could be read.
    QVERIFY(!reading.digits);
    // The first line is the same for every refusal; the reason comes after the line break.
    QVERIFY(reading.message.startsWith(
        QStringLiteral("クリップボードの内容を問題として読み込めません。\n")));
    QVERIFY2(reading.message.contains(said), qPrintable(reading.message));
}

void TestPuzzleText::readsLists_data()
{
    QTest::addColumn<QString>("text");
    // Per puzzle: its first line, then its copy line and description, or "!"
    // and what is wrong.
    QTest::addColumn<QStringList>("puzzles");
    QTest::addColumn<int>("skipped"); // text lines

    const QString a = PuzzleLine;
    const QString b = OtherPuzzleLine;
    // A puzzle's first line is that of its first cell; a bad one's is the
    // line of its fault.
    auto good = [](int line, const QString &cells, const QString &description = QString()) {
        // The cells and the description go in with one arg() call, so a percent sign in them is
        // not taken for a place to fill. With no description the text ends in a space, as the one
        // built in readsLists() does.
        return QStringLiteral("%1 %2 %3").arg(line).arg(cells, description);
    };
    auto bad = [](int line, const QString &problem) {
        return QStringLiteral("%1 ! %2").arg(line).arg(problem);
    };
    const QString count = QStringLiteral("81マスの数字（1～9、空きマスは 0 か . か - か _）が"
                                         "必要ですが、見つかったのは%1マスです。");

    QTest::newRow("empty") << QString() << QStringList() << 0;
    // The count takes in the comment and the header but not the blank line.
    QTest::newRow("comments and headers only") << "# none\n[Puzzle]\n\n" << QStringList() << 2;
    QTest::newRow("one-line puzzles") << a + "\n" + b + "\n"
                                      << QStringList{good(1, a), good(2, b)} << 0;
    // Spaces, tabs and bars are trimmed from both ends. The 2 between bars comes after the 81
    // cells and so is description, not an 82nd cell.
    QTest::newRow("descriptions trimmed")
        << a + " \t 朝の問題  \n" + b + "\t| 2 |\r\n" + a + "|  No.3 |"
        << QStringList{good(1, a, "朝の問題"), good(2, b, "2"), good(3, a, "No.3")} << 0;
    QTest::newRow("grid drawings, one after another")
        << gridDrawing(a, true) + "\n" + boxedGrid(b) + "\n\n" + ssGrid(a)
        << QStringList{good(2, a), good(15, b), good(28, a)} << 0;
    QTest::newRow("mixed, with .sdk headers and comments")
        << "# list\n" + a + "\n[Puzzle]\n" + inRows(b, "\n") + "\n" + gridDrawing(a, false) + "\n" +
               b + " last"
        << QStringList{good(2, a), good(4, b), good(13, a), good(24, b, "last")} << 2;
    // One bad puzzle does not stop the reading: those before and after it are still returned, so a
    // caller can name all the faults at once.
    QTest::newRow("a letter in the middle")
        << a + "\n" + QString(b).replace(10, 1, "x") + "\n" + a
        << QStringList{good(1, a), bad(2, "「x」はマスとして読めない文字です。"), good(3, a)} << 0;
    QTest::newRow("an extra letter in the middle")
        << a + "\n" + b.left(9) + "?" + b.mid(9) + "\n" + a
        << QStringList{good(1, a), bad(2, "「?」はマスとして読めない文字です。"), good(3, a)} << 0;
    // The 80 cells must not borrow one from the next line, which would shift all the puzzles after
    // it.
    QTest::newRow("80 cells, then 81")
        << b.left(80) + "\n" + a + "\n" + b
        << QStringList{bad(1, count.arg(80)), good(2, a), good(3, b)} << 0;
    QTest::newRow("82 cells") << a + "7\n" + b << QStringList{bad(1, count.arg(82)), good(2, b)}
                              << 0;
    // A second field on a line is accepted only as the solution of the first; a different puzzle
    // there makes the whole line bad, and neither of the two is returned.
    QTest::newRow("two unsolved puzzles on one line, the first in field 0")
        << a + "," + b + "\n" + a
        << QStringList{bad(1, "一行に81マスの問題が二つあります（二つ目は解答ではありません）。"),
                       good(2, a)}
        << 0;
    // Fifty characters are five rows of nine cells with their line breaks.
    QTest::newRow("cut short at the end")
        << a + "\n" + inRows(b, "\n").left(50)
        << QStringList{good(1, a), bad(2, "盤が5行で終わっています（9行が必要です）。")} << 0;
    // Every line break that Unicode names ends a line; U+2028 too.
    QTest::newRow("U+2028 and U+2029 end lines")
        << a + QChar(0x2028) + b + QChar(0x2029) + a
        << QStringList{good(1, a), good(2, b), good(3, a)} << 0;
    QTest::newRow("a description beginning with +")
        << a + " +5 hard\n" + a + "+5\n" + a + "\t+"
        << QStringList{good(1, a, "+5 hard"), bad(2, count.arg(82)), good(3, a, "+")} << 0;
    // Digits alone don't make a line part of a grid: this one also has letters and is skipped as a
    // title.
    QTest::newRow("a title of cells and letters before a grid")
        << "No. 1234567\n" + inRows(a, "\n") << QStringList{good(2, a)} << 1;
    // Here the line has the shape of a grid row, so the x is a fault and the line is not skipped
    // as text. It takes the place of the first row, and the eight rows after it must not be read
    // as a grid of their own.
    QTest::newRow("a stray character in a grid's first row")
        << "5 3 x | . 7 . | . . .\n" + inRows(a, "\n").section('\n', 1)
        << QStringList{bad(1, "「x」はマスとして読めない文字です。")} << 0;
    // As `sudoku -fcsv` writes a grid with an empty row: eight commas.
    const QString emptyRow = QString(a).replace(9, 9, QString(9, '.'));
    QString csv;
    for (int r = 0; r < 9; ++r) {
        QStringList fields;
        // An empty cell becomes an empty field, so a row without givens is nothing but separators
        // and could be mistaken for a border or blank line.
        for (const QChar c : emptyRow.mid(9 * r, 9))
            fields << (c == '.' ? QString() : QString(c));
        csv += fields.join(',') + '\n';
    }
    QTest::newRow("empty fields as empty cells, an empty row")
        << csv + b << QStringList{good(1, emptyRow), good(10, b)} << 0;
    QTest::newRow(".sdk with the solution after its puzzle")
        << sdkText(a) + "\n[Solution]\n" + inRows(PuzzleSolution, "\n") + "\n" + b
        << QStringList{good(2, a), good(21, b)} << 2;
    // "8960 9" consists of digits only, yet five of them are no row of a grid, so the line is
    // skipped with the other two.
    QTest::newRow("text lines skipped, a count not taken for cells")
        << "Gordon F. Royle, 49,151 puzzles with 17 entries\n8960 9\n" + a + "\n% easy\n" + b
        << QStringList{good(3, a), good(5, b)} << 3;
}

void TestPuzzleText::readsLists()
{
    QFETCH(QString, text);
    QFETCH(QStringList, puzzles);
    QFETCH(int, skipped);
    QStringList found;
    const PuzzleList list = readPuzzleList(text);
    for (const ListedPuzzle &puzzle : list.puzzles) {
        // Each entry has either digits or a problem, never both and never neither. The code below
        // relies on it to choose which half to print.
        QCOMPARE(puzzle.problem.isEmpty(), bool(puzzle.digits));
        found << (puzzle.digits
                      ? QStringLiteral("%1 %2 %3")
                            .arg(puzzle.firstLine)
                            .arg(lineOf(*puzzle.digits), puzzle.description)
                      : QStringLiteral("%1 ! %2").arg(puzzle.faultLine).arg(puzzle.problem));
    }
    QCOMPARE(found, puzzles);
    QCOMPARE(list.skippedCount, skipped);
}

void TestPuzzleText::readsRealListForms_data()
{
    QTest::addColumn<QString>("name");
    for (const ListForm &form : listForms())
        QTest::newRow(qPrintable(form.name)) << form.name;
}

void TestPuzzleText::readsRealListForms()
{
    QFETCH(QString, name);
    const QList<ListForm> forms = listForms();
    const ListForm form = *std::find_if(forms.begin(), forms.end(),
                                        [&](const ListForm &f) { return f.name == name; });
    const QString text = listFixtureText(name);
    const PuzzleList list = readPuzzleList(text);
    QStringList grids;
    QStringList descriptions;
    for (const ListedPuzzle &puzzle : list.puzzles) {
        // A broken entry would have no digits to dereference, so the test stops here and shows its
        // fault.
        QVERIFY2(puzzle.digits,
                 qPrintable(QStringLiteral("%1: %2").arg(puzzle.faultLine).arg(puzzle.problem)));
        grids << lineOf(*puzzle.digits);
        descriptions << puzzle.description;
    }
    QCOMPARE(grids, form.grids);
    QCOMPARE(descriptions, form.descriptions);
    QCOMPARE(list.skippedCount, form.skipped);

    // The first puzzle, pasted with the lines before it, reads alike.
    const QStringList lines = text.split(QRegularExpression("\r\n|\n"));
    // lastLine counts from 1, so it is also the number of lines to take. The headers and comments
    // before the puzzle are included and have to be skipped by the paste as well.
    const QString first = lines.mid(0, list.puzzles.first().lastLine).join('\n');
    BoardModel model;
    RecordingMessages messages;
    QVERIFY2(PastePuzzle(model, first, messages), qPrintable(messages.shown.join('\n')));
    QCOMPARE(boardLine(model), form.grids.first());
    // And the whole list is more than a paste takes; it reads alike there.
    QCOMPARE(readPuzzleText(text).skippedLines, form.skipped);
    // A text with more than one puzzle is refused, as there is no telling which one is meant. A
    // form holding a single puzzle would fail this check, so the entries of listForms() need two.
    QVERIFY(!PastePuzzle(model, text, messages));
    QVERIFY(messages.shown.last().contains(QStringLiteral("問題が2問あります。")));
}

void TestPuzzleText::refusesBadLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("said");
    for (const BadList &bad : badLists())
        QTest::newRow(qPrintable(bad.name)) << bad.text << bad.line << bad.said;
}

void TestPuzzleText::refusesBadLists()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, said);
    const PuzzleList list = readPuzzleList(text);
    // Finds the first broken puzzle; the line and reason in the table refer to that one.
    const auto bad = std::find_if(list.puzzles.begin(), list.puzzles.end(),
                                  [](const ListedPuzzle &p) { return !p.digits; });
    QVERIFY(bad != list.puzzles.end());
    QCOMPARE(bad->faultLine, line);
    QVERIFY2(bad->problem.contains(said), qPrintable(bad->problem));
    // No puzzle is read from the broken one's lines.
    for (const ListedPuzzle &puzzle : list.puzzles) {
        if (puzzle.digits)
            QVERIFY(puzzle.firstLine == 1 || puzzle.firstLine > bad->lastLine);
    }
}

void TestPuzzleText::appliedLikeALoadedProblem()
{
    BoardModel model;
    // A board in play: a locked given where the puzzle has an empty cell,
    // colors, sums, problem fields, diagonal mode, a memo.
    model.setCellText(2, QStringLiteral("4 "));
    model.setCellReadOnly(2, true);
    // This cell has a given in the puzzle, so its old digit must be replaced.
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
    // Taken after all the settings above and before the puzzle is applied, so any difference later
    // is the work of applyPuzzle().
    const QStringList rest = everythingButTheCells(model);

    applyPuzzle(model, *readPuzzleText(PuzzleLine).digits);
    for (int i = 0; i < CellCount; ++i) {
        const QChar c = PuzzleLine.at(i);
        const bool given = c != QLatin1Char('.');
        // A given is stored as its digit and a space, the form a loaded problem has. An empty cell
        // gets an empty text, which also clears the 4 put in cell 2.
        QCOMPARE(model.cellText(i), given ? QString(c) + QLatin1Char(' ') : QString());
        // The flag is set both ways: givens are locked, and the lock that cell 2 had before is
        // lifted.
        QCOMPARE(model.cell(i).readOnly, given);
    }
    QCOMPARE(everythingButTheCells(model), rest);
}

void TestPuzzleText::pasteOfNoPuzzleChangesNothing()
{
    BoardModel model;
    RecordingMessages messages;
    QVERIFY(PastePuzzle(model, PuzzleLine, messages));
    // Cell 2 is empty in the puzzle, so this is a player's entry, which the refused paste must
    // neither clear nor lock.
    model.setCellText(2, QStringLiteral("1"));
    const QStringList texts = cellTexts(model);
    const QStringList rest = everythingButTheCells(model);
    int announcements = 0;
    // Connected only after the first paste and the entry above, so that their signals are not
    // counted.
    connect(&model, &BoardModel::changed, this, [&] { ++announcements; });

    QVERIFY(!PastePuzzle(model, PuzzleLine.left(80), messages));
    // Just one message for two pastes: the successful one said nothing.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first(), readPuzzleText(PuzzleLine.left(80)).message);
    QCOMPARE(cellTexts(model), texts);
    QVERIFY(model.cell(0).readOnly);
    QVERIFY(!model.cell(2).readOnly);
    QCOMPARE(everythingButTheCells(model), rest);
    // The refusal comes before the board is touched; writing the old values back would still have
    // raised the signal.
    QCOMPARE(announcements, 0);
}

void TestPuzzleText::copyLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copied");
    QTest::newRow("digit") << "7"
                           << "7";
    QTest::newRow("loaded given") << "5 "
                                  << "5";
    QTest::newRow("leading space") << " 5"
                                   << "5";
    QTest::newRow("full-width digit") << "８"
                                      << "8";
    // The cell's text is read as a number and rounded down, and only a result from 1 to 9 is
    // copied. So 4.9 gives 4 and 9.99 gives 9, while 10, 0.99 and -3 give a dot.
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
    // The mark that the board shows in a blank cell must not get into the copied line.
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
    // Only one cell of a full grid is changed, so a wrong result can't hide among other dots and a
    // shift of the cells around it would show.
    model.setCellText(40, text);
    QString expected = SolvedGrid;
    // The spaces must go before the index is used: only without them is character 40 the same as
    // cell 40.
    expected.remove(QLatin1Char(' '));
    expected[40] = copied.at(0);
    QCOMPARE(boardLine(model), expected);
}

// No window is opened here, since the board model works without one, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestPuzzleText)
#include "test_puzzletext.moc"
