// The real printer seam: the page painted on a QPrinter that writes a PDF
// file and read back with pdftotext (word boxes, so that the places of the
// lines and of every character count, not only the words); printers that
// cannot print; the print dialog without printing to a file; and "印　刷"
// from the keyboard, end to end.
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"
#include "boardfixture.h"
#include "collection/collectionwindow.h"
#include "pdfpage.h"
#include "print/printout.h"
#include "printdialog.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "ui/platform/systemprinter.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace sorabel;
using fixture::columnWords;
using fixture::PageReadBack;
using fixture::PdfFilePrinter;
using fixture::readBack;
using fixture::wordsOf;

namespace {

const QString Border = QStringLiteral("     X--+--+--+--+--+--+--+--+--X");

} // namespace

class TestPrintPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageReadsBackLineByLine();
    void everyColumnInItsPlace();
    void printersThatCannotPrint_data();
    void printersThatCannotPrint();
    void aPageWithoutAChosenPrinterIsRefused();
    void dialogOffersNoFileAndCancels();
    void printCommandFromTheKeyboard();
    void failingPrinterFromTheKeyboard();
    void cancelFromTheKeyboard();

private:
    QTemporaryDir m_dir;
};

void TestPrintPdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Whatever printers this machine has, none is reachable from here: the
    // print system's server is a socket that does not exist, so a page that
    // strayed onto a real queue would fail instead of being printed. A server
    // given from outside stays (scripts/check-cups.sh gives one whose default
    // printer must never receive a job).
    if (!qEnvironmentVariableIsSet("CUPS_SERVER"))
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cups.sock"))));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed");
}

void TestPrintPdf::pageReadsBackLineByLine()
{
    BoardModel model;
    fixture::loadGrid(model, fixture::SolvedGrid);
    fixture::setCells(model, {{1, "5 "}, {2, BlankMark}, {3, ""}, {4, "123"}, {11, "６"}});
    const QString file = QStringLiteral("/data/問題集 01.dat");
    const QStringList lines = PrintoutLines(model, file, QStringLiteral("12"));
    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    QCOMPARE(PaintLines(printer, lines), std::nullopt);

    const PageReadBack page = readBack(pdf, Border);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    // Every line in its place, the empty ones included, in order.
    QCOMPARE(page.words.size(), lines.size());
    for (int n = 0; n < lines.size(); ++n)
        QCOMPARE(page.words[n], wordsOf(lines[n]));
    // The grid lines are in the fixed-pitch font: every character in its
    // column, spaces included ("６" is full width and moves its row's end).
    for (int n = 9; n < lines.size(); ++n) {
        if (n == 13)
            continue;
        QCOMPARE(page.grid[n], lines[n]);
    }
    QCOMPARE(page.grid[11], QStringLiteral("      | 5 |   |    |    |  7|  8|  9|  1|  2|"));

    // From the top of the printable area, one line per line height of the
    // font, in whole printer dots.
    const QRectF area = printer.pageRect(QPrinter::Point);
    const QFontMetrics metrics(PrintFont(), &printer);
    const double lineHeight = metrics.lineSpacing() * 72.0 / printer.resolution();
    QVERIFY2(qAbs(page.lineHeight - lineHeight) < 0.05,
             qPrintable(QStringLiteral("%1 %2").arg(page.lineHeight).arg(lineHeight)));
    QVERIFY2(qAbs(page.top - area.top()) < 1.0,
             qPrintable(QStringLiteral("%1 %2").arg(page.top).arg(area.top())));
    QVERIFY2(qAbs(page.left - area.left()) < 1.0,
             qPrintable(QStringLiteral("%1 %2").arg(page.left).arg(area.left())));
}

void TestPrintPdf::everyColumnInItsPlace()
{
    // The page as a user holds it: every character of every line, the
    // Japanese of the title and the file line too, in the column the lines
    // are written for, a full-width character taking two; so the bars of
    // the rows stand under the border's "+".
    if (!QFontDatabase::hasFamily(QStringLiteral("VL Gothic")) &&
        !QFontDatabase::hasFamily(QStringLiteral("MS Gothic")))
        QSKIP("no fixed-pitch gothic: VL Gothic (Debian package fonts-vlgothic) is missing");
    // Digits on both diagonals, typed on one and read from a file on the
    // other; the other cells blank, a few of them empty or holding too much.
    BoardModel model;
    fixture::clearBoard(model);
    for (int r = 1; r <= 9; ++r) {
        model.setCellText(CellIndex((r - 1) * 9 + 10 - r), QString::number(r) + QLatin1Char(' '));
        model.setCellText(CellIndex((r - 1) * 9 + r), QString::number(r));
    }
    fixture::setCells(model, {{2, ""}, {40, ""}, {72, "123"}});
    const QStringList lines =
        PrintoutLines(model, QStringLiteral("/data/問題集 01.dat"), QStringLiteral("12"));
    const QString pdf = m_dir.filePath(QStringLiteral("columns.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QCOMPARE(PaintLines(printer, lines), std::nullopt);

    const PageReadBack page = readBack(pdf, Border);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QCOMPARE(page.boxes.size(), lines.size());
    const double tolerance = 0.1; // points; a column is over 5
    for (int n = 0; n < lines.size(); ++n) {
        const QList<fixture::ColumnWord> expected = columnWords(lines[n]);
        QCOMPARE(page.boxes[n].size(), expected.size());
        for (int w = 0; w < expected.size(); ++w) {
            const fixture::Word &word = page.boxes[n][w];
            const double left = page.left + expected[w].first * page.advance;
            const double right = left + expected[w].columns * page.advance;
            QCOMPARE(word.text, expected[w].text);
            QVERIFY2(qAbs(word.left - left) < tolerance && qAbs(word.right - right) < tolerance,
                     qPrintable(QStringLiteral("line %1, \"%2\" at %3 to %4 points, not %5 to %6")
                                    .arg(n + 1)
                                    .arg(word.text)
                                    .arg(word.left)
                                    .arg(word.right)
                                    .arg(left)
                                    .arg(right)));
        }
    }
}

void TestPrintPdf::printersThatCannotPrint_data()
{
    QTest::addColumn<QString>("file"); // empty: none is given
    QTest::addColumn<QString>("reason");
    // What Qt leaves when no printer is installed: a PDF printer without a
    // file. Made here on any machine; an empty name given to a PDF printer
    // would instead turn it back into the machine's default printer.
    QTest::newRow("no printer") << QString() << "プリンターが見つかりません。";
    QTest::newRow("device that will not open") << "/nonexistent-folder/page.pdf"
                                               << "プリンターを使用できません。";
}

void TestPrintPdf::printersThatCannotPrint()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (!file.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        printer.setOutputFileName(file);
    }
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(PaintLines(printer, {QStringLiteral("line")}), std::optional<QString>(reason));
}

void TestPrintPdf::aPageWithoutAChosenPrinterIsRefused()
{
    SystemPrinter printer;
    QVERIFY(printer.printPage({QStringLiteral("line")}).has_value());
}

void TestPrintPdf::dialogOffersNoFileAndCancels()
{
    SystemPrinter printer;
    fixture::SeenPrintDialog dialog;
    fixture::rejectNextPrintDialog(this, dialog);
    QVERIFY(!printer.choosePrinter());
    QVERIFY(dialog.seen);
    QVERIFY(!dialog.toFile);
}

void TestPrintPdf::printCommandFromTheKeyboard()
{
    fixture::RecordingMessages messages;
    PdfFilePrinter printer;
    printer.file = m_dir.filePath(QStringLiteral("command.pdf"));
    fixture::FakeRegistry registry;
    fixture::RecordingLauncher launcher;
    fixture::ScriptedFiles files;
    FormOwner owner(Seams{messages, printer, registry, launcher, files});
    owner.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.mainWindow()));
    owner.model().setCellText(CellIndex(CellNo(5, 5)), QStringLiteral("7"));

    auto *print = fixture::control<QPushButton>(&owner.mainWindow(), "btn99PRINT");
    print->setFocus(Qt::TabFocusReason);
    QTest::keyClick(print, Qt::Key_Space);

    QVERIFY(messages.shown.isEmpty());
    const PageReadBack page = readBack(printer.file, Border);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    const QString prompt = QString::fromUtf16(CollectionPrompt);
    QCOMPARE(page.words[6], (QStringList{"ファイル名", "==>", prompt, "問題番号", "==>", "1"}));
    QCOMPARE(page.grid[19], QStringLiteral("      |   |   |   |   |  7|   |   |   |   |"));
    QVERIFY(owner.model().collectionWindow().loaded);
    QVERIFY(!owner.model().collectionWindow().shown);
}

void TestPrintPdf::failingPrinterFromTheKeyboard()
{
    // The chosen printer refuses the job: the reason is shown, and the
    // program goes on.
    fixture::RecordingMessages messages;
    PdfFilePrinter printer;
    printer.file = QStringLiteral("/nonexistent-folder/page.pdf");
    fixture::FakeRegistry registry;
    fixture::RecordingLauncher launcher;
    fixture::ScriptedFiles files;
    FormOwner owner(Seams{messages, printer, registry, launcher, files});
    owner.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.mainWindow()));
    auto *print = fixture::control<QPushButton>(&owner.mainWindow(), "btn99PRINT");
    print->setFocus(Qt::TabFocusReason);

    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QTest::keyClick(print, Qt::Key_Space);

    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("印刷できませんでした。\nプリンターを使用できません。")});
    QVERIFY(owner.mainWindow().isVisible());
    printer.file = m_dir.filePath(QStringLiteral("after.pdf"));
    QTest::keyClick(print, Qt::Key_Space);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(QFileInfo(printer.file).size() > 0);
}

void TestPrintPdf::cancelFromTheKeyboard()
{
    fixture::ShownProgram program;
    QVERIFY(program.exposed());
    program.printer.accept = false;
    auto *print = fixture::control<QPushButton>(&program.owner.mainWindow(), "btn99PRINT");
    print->setFocus(Qt::TabFocusReason);
    QTest::keyClick(print, Qt::Key_Space);
    QCOMPARE(program.messages.shown, QStringList{QStringLiteral("印刷がキャンセルされました。")});
    QVERIFY(program.printer.pages.isEmpty());
}

QTEST_MAIN(TestPrintPdf)
#include "test_printpdf.moc"
