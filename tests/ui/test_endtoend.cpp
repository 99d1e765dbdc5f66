// An evening with the program, end to end: the real windows on the offscreen
// platform, driven only by clicks and keys, with a real collection file in a
// temporary folder. The options window is opened from the menu and "数字判定"
// ticked; "問題集" chooses the file, a problem number is set and "読み込み"
// fills the board; after a few cells are typed, a judgement button paints the
// board, which is checked cell by cell (colour and what is drawn) against a
// picture worked out here from the puzzle alone; a click on an open white cell
// places the judged digit; "書き込み" stores the board as a new record, read
// back byte for byte; and "印　刷", reached with the Tab key, prints a PDF
// whose 29 lines are read back. The second run plays a diagonal problem with
// colours of its own.
#include "boardfixture.h"
#include "filefixture.h"
#include "pdfpage.h"
#include "scrollclick.h"
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <array>

using namespace sorabel;
using namespace sorabel::fixture;

namespace {

// The puzzles, nine rows of nine; '.' is an open cell.
const char *const PlainPuzzle = ".4...8..1"
                                "6..3...9."
                                "..9.2.5.."
                                ".3...6..8"
                                "1..9..4.."
                                "..5....2."
                                ".7..5...3"
                                "8....2.7."
                                "..27..8..";
// Free of repeats along both long diagonals too.
const char *const DiagonalPuzzle = "1...5...9"
                                   ".6...3.7."
                                   "..8...2.."
                                   ".4...1..."
                                   "7.......5"
                                   "..35....6"
                                   ".9....4.."
                                   "5....6.2."
                                   "..78....3";

// The 81 cell fields of a record: a given digit and a space, or two spaces.
QByteArray cellFields(const char *puzzle)
{
    QByteArray fields;
    for (int k = 0; k < 81; ++k)
        fields += puzzle[k] == '.' ? QByteArray("  ") : QByteArray(1, puzzle[k]) + ' ';
    return fields;
}

// A record laid out field by field: number, cells, diagonal flag, difficulty,
// description (already in code page 932) and the filler.
QByteArray record(const char *number, const QByteArray &cells, char diagonal,
                  const char *difficulty, const QByteArray &description)
{
    QByteArray bytes = QByteArray(number).leftJustified(5, ' ');
    bytes += cells;
    bytes += diagonal;
    bytes += QByteArray(difficulty).leftJustified(2, ' ');
    bytes += description.leftJustified(50, ' ');
    bytes += QByteArray(35, ' ');
    if (bytes.size() != 255)
        qFatal("a record of %d bytes", int(bytes.size()));
    return bytes;
}

// "初級の問題" and "斜め～上級" in code page 932.
const QByteArray PlainMemo = "\x8f\x89\x8b\x89\x82\xcc\x96\xe2\x91\xe8";
const QByteArray DiagonalMemo = "\x8e\xce\x82\xdf\x81\x60\x8f\xe3\x8b\x89";

// The collection: an empty first problem, the plain one, the diagonal one.
QByteArray collection()
{
    return record("1", QByteArray(162, ' '), '0', "3", "empty") +
           record("2", cellFields(PlainPuzzle), '0', "2", PlainMemo) +
           record("3", cellFields(DiagonalPuzzle), '1', "12", DiagonalMemo);
}

// One evening's run.
struct Run
{
    int problem = 0;          // the record read
    const char *puzzle = "";  // what it holds
    bool diagonal = false;    // its diagonal flag
    QString difficulty;       // its difficulty field, as the board shows it
    QString memo;             // its description, as the board shows it
    bool byScrollBar = false; // the number is stepped with the scroll bar (else typed)
    QStringList pickedColors; // picked in icIro(0), icIro(1), icIro(2); empty: none
    CellTexts typed;          // typed into open cells before the judgement
    QList<int> tickedByHand;  // completion boxes ticked before the judgement
    int digit = 0;            // the judgement button pressed
    int entryCell = 0;        // the open white cell clicked afterwards
    QColor hit = Qt::red;     // the colours the judgement then paints
    QColor area = Qt::blue;
    QColor blank = Qt::white;
};

} // namespace

Q_DECLARE_METATYPE(Run)

namespace {

bool isFilled(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("  ");
}

int valueOf(const QString &text)
{
    return text.trimmed().toInt();
}

int rowOf(int cellNo)
{
    return (cellNo - 1) / 9 + 1;
}
int columnOf(int cellNo)
{
    return (cellNo - 1) % 9 + 1;
}
int boxOf(int cellNo)
{
    return (rowOf(cellNo) - 1) / 3 * 3 + (columnOf(cellNo) - 1) / 3 + 1;
}
bool onMain(int cellNo)
{
    return rowOf(cellNo) == columnOf(cellNo);
}
bool onAnti(int cellNo)
{
    return rowOf(cellNo) + columnOf(cellNo) == 10;
}

// What a judgement of `digit` must leave on a board holding `texts` (CellNo
// 1..81 at 0..80), worked out as a picture rather than as painting steps: a
// cell holding the digit is a hit; a cell sharing a row, column or box with
// one, or the diagonal it stands on when diagonals count (the centre stands
// on the main one), lies in the affected area; a value repeated in a row,
// column, box or counted diagonal is a hit, however it is written ("7 " as
// read from the file and "7" as typed); a zero is blank; the rest is white.
// The boards here hold the judged digit once per unit, so no hit lies in
// another hit's area.
std::array<QColor, 81> judgedPicture(const QStringList &texts, int digit, bool diagonal,
                                     const QColor &hit, const QColor &area, const QColor &blank)
{
    QList<int> holding;
    for (int n = 1; n <= 81; ++n)
        if (isFilled(texts[n - 1]) && valueOf(texts[n - 1]) == digit)
            holding.append(n);
    auto sameDiagonal = [diagonal](int a, int b) {
        return diagonal && ((onMain(a) && onMain(b)) || (onAnti(a) && onAnti(b)));
    };
    std::array<QColor, 81> picture;
    for (int n = 1; n <= 81; ++n) {
        const QString &text = texts[n - 1];
        bool affected = false;
        for (int h : holding) {
            const bool hDiagonal = diagonal && (onMain(h) ? onMain(n) : onAnti(h) && onAnti(n));
            affected = affected || rowOf(h) == rowOf(n) || columnOf(h) == columnOf(n) ||
                       boxOf(h) == boxOf(n) || hDiagonal;
        }
        bool repeated = false;
        for (int m = 1; m <= 81 && isFilled(text) && valueOf(text) != 0; ++m) {
            const QString &other = texts[m - 1];
            if (m == n || !isFilled(other) || valueOf(other) != valueOf(text))
                continue;
            repeated = repeated || rowOf(m) == rowOf(n) || columnOf(m) == columnOf(n) ||
                       boxOf(m) == boxOf(n) || sameDiagonal(m, n);
        }
        if (holding.contains(n))
            picture[n - 1] = hit;
        else if (affected)
            picture[n - 1] = area;
        else if (repeated)
            picture[n - 1] = hit;
        else if (isFilled(text) && valueOf(text) == 0)
            picture[n - 1] = blank;
        else
            picture[n - 1] = Qt::white;
    }
    return picture;
}

// The printed page of a board: title, file line, and the grid drawn in
// characters, each cell's piece by the length of its text.
QStringList printedPage(const QString &file, const QString &number, const QStringList &texts)
{
    const QString border = QStringLiteral("     X--+--+--+--+--+--+--+--+--X");
    QStringList page{QString(),
                     QString(),
                     QString(),
                     QStringLiteral("        ==  <<   ヨツバネモザイク   >>  =="),
                     QString(),
                     QString(),
                     QStringLiteral("   ファイル名　==> ") + file +
                         QStringLiteral("  問題番号 ==> ") + number,
                     QString(),
                     QString(),
                     border,
                     QStringLiteral("     |  +  +  +  +||+--+--+--+--X")};
    for (int r = 0; r < 9; ++r) {
        QString line = QStringLiteral("      |");
        for (int c = 0; c < 9; ++c) {
            const QString &t = texts[r * 9 + c];
            line += t.size() == 1   ? QStringLiteral("  ") + t + QLatin1Char('|')
                    : t.size() == 2 ? QLatin1Char(' ') + t + QLatin1Char('|')
                                    : QStringLiteral("    |");
        }
        page << line << border;
    }
    return page;
}

// The real program with a printer that writes its page to a PDF file.
struct PrintingProgram
{
    RecordingMessages messages;
    PdfFilePrinter printer;
    FakeRegistry registry;
    RecordingLauncher launcher;
    ScriptedFiles files;
    FormOwner owner{Seams{messages, printer, registry, launcher, files}};
};

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void anEvening_data();
    void anEvening();

private:
    frmSorabel &main() { return m_program->owner.mainWindow(); }
    template <typename T = QWidget> T *mainControl(const QString &name)
    {
        return control<T>(&main(), name);
    }
    template <typename T = QWidget> T *collectionControl(const char *name)
    {
        return control<T>(m_program->owner.collectionWindow(), QString::fromUtf8(name));
    }
    template <typename T = QWidget> T *optionsControl(const char *name)
    {
        return control<T>(m_program->owner.optionsWindow(), QString::fromUtf8(name));
    }

    // The user's means.
    bool openOptionsFromTheMenu();
    bool pickColor(int picker, const QString &name);
    void clickScrollDownArrow();
    void typeInto(QWidget *box, const QString &text);
    bool tabTo(QWidget *target);
    bool bringToFront(QWidget *window);

    QTemporaryDir m_dir;
    std::unique_ptr<PrintingProgram> m_program;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
#ifndef Q_OS_WIN
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed");
#endif
}

void TestEndToEnd::init()
{
    m_program = std::make_unique<PrintingProgram>();
    main().show();
    QVERIFY(fixture::waitForFocus(&main()));
}

void TestEndToEnd::cleanup()
{
    m_program.reset();
}

// A click on "オプション(&O)" in the menu bar; true when the window is then in front.
bool TestEndToEnd::openOptionsFromTheMenu()
{
    QMenuBar *bar = main().menuBar();
    QAction *options = main().findChild<QAction *>(QStringLiteral("OPT_INF"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options).center());
    QWidget *window = m_program->owner.optionsWindow();
    return window && fixture::waitForFocus(window);
}

// A picker of the visible area is opened with a click and the item clicked
// in its list; the ones below the area are reached with Tab and stepped down
// with the arrow key, the only way a user has to them. True when the item is
// the one the picker shows.
bool TestEndToEnd::pickColor(int picker, const QString &name)
{
    auto *box = control<QComboBox>(m_program->owner.optionsWindow(),
                                   QStringLiteral("icIro(%1)").arg(picker));
    const int item = box->findText(name);
    if (picker < 2) {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *list = box->view();
        if (!QTest::qWaitForWindowExposed(list->window()))
            return false;
        const QPoint point = list->visualRect(box->model()->index(item, 0)).center();
        QTest::mouseMove(list->viewport(), point);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    } else {
        if (!tabTo(box))
            return false;
        for (int i = 0; i <= item; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    return box->currentIndex() == item && !box->view()->isVisible();
}

void TestEndToEnd::clickScrollDownArrow()
{
    fixture::clickScrollArrow(collectionControl<QScrollBar>("VScroll1"), true);
}

// A click into the box, everything in it selected, and the text typed.
void TestEndToEnd::typeInto(QWidget *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Tab pressed until `target` has the focus; false when it never gets it.
bool TestEndToEnd::tabTo(QWidget *target)
{
    for (int i = 0; i < 400 && QApplication::focusWidget() != target; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

bool TestEndToEnd::bringToFront(QWidget *window)
{
    window->activateWindow();
    return fixture::waitForFocus(window);
}

void TestEndToEnd::anEvening_data()
{
    QTest::addColumn<Run>("run");

    Run plain;
    plain.problem = 2;
    plain.puzzle = PlainPuzzle;
    plain.difficulty = QStringLiteral("2 ");
    plain.memo = QStringLiteral("初級の問題") + QString(40, QLatin1Char(' '));
    // A typed 7 repeats the given 7 of column 8 and box 9 and the one of row
    // 9 ("7 " as read); a typed 0 stays white.
    plain.typed = {{80, "7"}, {46, "0"}};
    plain.digit = 4;
    plain.entryCell = 72;
    QTest::newRow("plain") << plain;

    Run diagonal;
    diagonal.problem = 3;
    diagonal.puzzle = DiagonalPuzzle;
    diagonal.diagonal = true;
    diagonal.difficulty = QStringLiteral("12");
    diagonal.memo = QStringLiteral("斜め～上級") + QString(40, QLatin1Char(' '));
    diagonal.byScrollBar = true;
    diagonal.pickedColors = {QStringLiteral("ピンク"), QStringLiteral("水色"),
                             QStringLiteral("黄色")};
    diagonal.hit = QColor(255, 0, 255);
    diagonal.area = QColor(0, 255, 255);
    diagonal.blank = QColor(255, 255, 0);
    // The 6 on the main diagonal paints it; a typed 2 repeats the 2 of the
    // anti-diagonal, which only diagonal mode compares; of the typed zeros
    // one lies in an area and one does not.
    diagonal.typed = {{73, "2"}, {22, "0"}, {59, "0"}};
    diagonal.tickedByHand = {1};
    diagonal.digit = 6;
    diagonal.entryCell = 32;
    QTest::newRow("diagonal") << diagonal;
}

void TestEndToEnd::anEvening()
{
    QFETCH(Run, run);
    const QString file = m_dir.filePath(QStringLiteral("%1.dat").arg(QTest::currentDataTag()));
    const QByteArray before = collection();
    writeFile(file, before);
    m_program->files.answers = {file};
    m_program->printer.file = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));

    // 1. Options from the menu, "数字判定" ticked: the judgement buttons appear.
    QVERIFY(openOptionsFromTheMenu());
    QTest::mouseClick(optionsControl<QCheckBox>("Check2"), Qt::LeftButton);
    for (int d = 1; d <= 9; ++d)
        QVERIFY(mainControl(QStringLiteral("btnSuujiHantei(%1)").arg(d))->isVisible());

    // 2. "問題集", the file chosen, the number set, "読み込み".
    QTest::mouseClick(mainControl<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
    QVERIFY(m_program->owner.collectionWindow());
    QVERIFY(fixture::waitForFocus(m_program->owner.collectionWindow()));
    QTest::mouseClick(collectionControl<QPushButton>("btnOPNFile"), Qt::LeftButton);
    QCOMPARE(collectionControl<QLineEdit>("Text2")->text(), file);
    QCOMPARE(collectionControl<QLineEdit>("Text3")->text(), QStringLiteral("4"));
    if (run.byScrollBar) {
        for (int step = 1; step < run.problem; ++step)
            clickScrollDownArrow();
    } else {
        typeInto(collectionControl<QLineEdit>("Text1"), QString::number(run.problem));
    }
    QCOMPARE(collectionControl<QLineEdit>("Text1")->text(), QString::number(run.problem));
    QTest::mouseClick(collectionControl<QPushButton>("Command1"), Qt::LeftButton);

    QStringList texts; // what the cells hold, CellNo 1..81 at 0..80
    for (int k = 0; k < 81; ++k) {
        const char given = run.puzzle[k];
        texts << (given == '.' ? QString() : QString(QLatin1Char(given)) + QLatin1Char(' '));
        QCOMPARE(main().cellBox(k)->text(), texts[k]);
        QCOMPARE(main().cellBox(k)->isReadOnly(), given != '.');
    }
    QCOMPARE(mainControl<QLineEdit>(QStringLiteral("TB_NUN"))->text(), run.difficulty);
    QCOMPARE(mainControl<QLabel>(QStringLiteral("lblMondaiNum"))->text(),
             QString::number(run.problem).leftJustified(5, ' '));
    QCOMPARE(mainControl<QLineEdit>(QStringLiteral("txtMondaiMemo"))->text(), run.memo);
    QCOMPARE(mainControl<QLabel>(QStringLiteral("lblMondaiFile"))->text(), file);
    for (const char *name : {"Command19", "Command32", "Text6", "Text7"})
        QCOMPARE(!mainControl(QString::fromUtf8(name))->isHidden(), run.diagonal);

    // The options window, still open, kept its box; the menu copies the mode
    // into it and brings it to the front, where the colours are picked.
    QVERIFY(!optionsControl<QCheckBox>("Check1")->isChecked());
    QVERIFY(openOptionsFromTheMenu());
    QCOMPARE(optionsControl<QCheckBox>("Check1")->isChecked(), run.diagonal);
    for (int picker = 0; picker < run.pickedColors.size(); ++picker)
        QVERIFY(pickColor(picker, run.pickedColors[picker]));

    // Cells typed into and completion boxes ticked by hand.
    QVERIFY(bringToFront(&main()));
    for (const auto &[cellNo, text] : run.typed) {
        typeInto(main().cellBox(cellNo - 1), text);
        texts[cellNo - 1] = text;
    }
    for (int d : run.tickedByHand)
        QTest::mouseClick(mainControl<QCheckBox>(QStringLiteral("Check1(%1)").arg(d)),
                          Qt::LeftButton);

    // 3. The judgement button.
    QTest::mouseClick(mainControl<QPushButton>(QStringLiteral("btnSuujiHantei(%1)").arg(run.digit)),
                      Qt::LeftButton);
    QVERIFY(m_program->messages.shown.isEmpty());
    const std::array<QColor, 81> picture =
        judgedPicture(texts, run.digit, run.diagonal, run.hit, run.area, run.blank);
    const QImage drawn = main().centralWidget()->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    QStringList wrong; // every cell that differs, to see the whole picture at once
    for (int k = 0; k < 81; ++k) {
        const CellEdit *cell = main().cellBox(k);
        // Its colour, and drawn so: a point inside its frame, clear of its digit.
        const QPoint inside = (cell->geometry().topLeft() + QPoint(4, 4)) * ratio;
        const QColor shown = cell->palette().color(QPalette::Base);
        if (shown != picture[k] || drawn.pixelColor(inside) != picture[k])
            wrong << QStringLiteral("cell %1: %2 drawn %3, not %4")
                         .arg(k + 1)
                         .arg(shown.name(), drawn.pixelColor(inside).name(), picture[k].name());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QList<int> holding;
    for (int n = 1; n <= 81; ++n)
        if (isFilled(texts[n - 1]) && valueOf(texts[n - 1]) == run.digit)
            holding << n;
    for (int i = 0; i <= holding.size(); ++i)
        QCOMPARE(mainControl<QLineEdit>(QStringLiteral("Text2(%1)").arg(i))->text(),
                 i < holding.size() ? QString::number(holding[i]) : QStringLiteral("*"));
    QCOMPARE(mainControl<QLineEdit>(QStringLiteral("Text9"))->text(),
             QStringLiteral("この数字は、現在%1個決定されています。").arg(holding.size()));
    QCOMPARE(mainControl<QLineEdit>(QStringLiteral("Text10"))->text(),
             QStringLiteral("完了した数字は、現在%1個です。").arg(run.tickedByHand.size()));
    for (int d = 0; d <= 9; ++d)
        QCOMPARE(mainControl<QRadioButton>(QStringLiteral("SUUJI1(%1)").arg(d))->isChecked(),
                 d == run.digit);

    // 4. A click on an open white cell places the digit.
    QCOMPARE(picture[run.entryCell - 1], QColor(Qt::white));
    QVERIFY(texts[run.entryCell - 1].isEmpty());
    QTest::mouseClick(main().cellBox(run.entryCell - 1), Qt::LeftButton);
    texts[run.entryCell - 1] = QString::number(run.digit);
    QCOMPARE(main().cellBox(run.entryCell - 1)->text(), texts[run.entryCell - 1]);
    QCOMPARE(mainControl<QLineEdit>(QStringLiteral("txtMemo01"))->text(),
             QStringLiteral("前の数字 = 空白"));

    // 5. "書き込み": the board is the file's fourth record; nothing else moved.
    QVERIFY(bringToFront(m_program->owner.collectionWindow()));
    QTest::mouseClick(collectionControl<QPushButton>("Command2"), Qt::LeftButton);
    QByteArray cells;
    for (const QString &text : texts)
        cells += text.toLatin1().leftJustified(2, ' ');
    const QByteArray written = record("4", cells, run.diagonal ? '1' : '0',
                                      run.difficulty.trimmed().toLatin1().constData(),
                                      run.diagonal ? DiagonalMemo : PlainMemo);
    QCOMPARE(readFile(file), before + written);
    QCOMPARE(collectionControl<QLineEdit>("Text3")->text(), QStringLiteral("5"));

    // 6. "印　刷", reached with the Tab key from the main window's focus.
    QVERIFY(bringToFront(&main()));
    QVERIFY(tabTo(mainControl(QStringLiteral("btn99PRINT"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(m_program->messages.shown.isEmpty());
#ifdef Q_OS_WIN
    // No pdftotext for Windows programs: the page is written, test_printpdf
    // reads it back on the other systems.
    QVERIFY(QFileInfo(m_program->printer.file).size() > 0);
    return;
#endif
    const QStringList lines = printedPage(file, QString::number(run.problem), texts);
    const PageReadBack page = readBack(m_program->printer.file, lines[9]);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QCOMPARE(page.words.size(), 29);
    for (int n = 0; n < 29; ++n)
        QCOMPARE(page.words[n], wordsOf(lines[n]));
    for (int n = 9; n < 29; ++n)
        QCOMPARE(page.grid[n], lines[n]);
}

QTEST_MAIN(TestEndToEnd)
#include "test_endtoend.moc"
