// The collection window end to end on the offscreen platform: opened from the
// main window's "問題集", its controls at their places, a file chosen with
// the scripted dialog, problems read and written with real clicks, the scroll
// bar, closing, and the file given on the command line.
#include "board/boardmodel.h"
#include "boardfixture.h"
#include "collection/collectionwindow.h"
#include "filefixture.h"
#include "scrollclick.h"
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmmondai.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"
#include "windowfixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

using namespace sorabel;
using namespace sorabel::fixture;

class TestMondai : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandOpensTheWindow();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void commandRecomputesAtOnceAndNeverReloads();
    void loadedHiddenIsShownByTheCommand();
    void commandBringsAnOpenWindowToTheFront();
    void choosingReadingAndWritingWithClicks();
    void scrollBarArrowsAndTrack();
    void arrowAtAnEndKeepsTheTypedNumber();
    void openCellsOfTheNextProblemTakeTyping();
    void undoTakesBackTheReadProblem();
    void cancelledDialogKeepsTheFile();
    void failureShowsOneMessage();
    void fileFromTheCommandLine_data();
    void fileFromTheCommandLine();
    void unusableFileFromTheCommandLine();
    void backUnloadsAndReopensFresh();
    void closeBoxAndMainWindowUnloadIt();

private:
    frmMondai *openFromMainWindow()
    {
        QTest::mouseClick(control<QPushButton>(&main(), QStringLiteral("Command21")),
                          Qt::LeftButton);
        return fixture::exposedWindow(m_program->owner.collectionWindow(), "collection");
    }
    frmSorabel &main() { return m_program->owner.mainWindow(); }
    BoardModel &model() { return m_program->owner.model(); }
    template <typename T = QWidget> T *mondai(const char *name)
    {
        return control<T>(m_program->owner.collectionWindow(), QString::fromUtf8(name));
    }
    void click(const char *name) { QTest::mouseClick(mondai<QPushButton>(name), Qt::LeftButton); }
    void type(const char *name, const QString &text)
    {
        auto *box = mondai<QLineEdit>(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    QString text(const char *name) { return mondai<QLineEdit>(name)->text(); }
    // A click on one end of the scroll bar: its arrow there.
    void clickArrow(bool down) { fixture::clickScrollArrow(mondai<QScrollBar>("VScroll1"), down); }

    std::unique_ptr<ShownProgram> m_program;
    OpenFolder m_folder;
    QString m_file;
};

void TestMondai::init()
{
    m_program = std::make_unique<ShownProgram>();
    QVERIFY(m_program->exposed());
    m_file = m_folder.path(QStringLiteral("%1.dat").arg(QTest::currentTestFunction()));
    QFile::remove(m_file);
}

void TestMondai::cleanup()
{
    m_program.reset();
}

void TestMondai::commandOpensTheWindow()
{
    QVERIFY(!m_program->owner.collectionWindow());
    frmMondai *window = openFromMainWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("ソラベル問題集"));
    QCOMPARE(window->size(), QSize(twips(5265), twips(2910)));
    QCOMPARE(window->palette().color(QPalette::Window), toQColor(0x00FFFF80));
    QCOMPARE(mondai<QLineEdit>("Text2")->palette().color(QPalette::Base), toQColor(0x00FFFF80));
    QCOMPARE(mondai<QLineEdit>("Text1")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    auto *bar = mondai<QScrollBar>("VScroll1");
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 32767);
    QCOMPARE(bar->value(), 1);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 1);
    // The main window stays usable beside it.
    QVERIFY(main().isEnabled());
    QVERIFY(model().collectionWindow().shown);
}

void TestMondai::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipRect"); // left, top, width, height
    QTest::addColumn<QString>("text");
    auto row = [](const char *name, QRect rect, const char *text) {
        QTest::newRow(name) << QString::fromUtf8(name) << rect << QString::fromUtf8(text);
    };
    row("btnOPNFile", {135, 120, 1920, 465}, "問題集ファイルの選択");
    row("Label2", {135, 765, 1095, 375}, "ファイル名：");
    row("Text2", {1020, 735, 4140, 270}, "上のボタンを押して問題集ファイルを選択してください。");
    row("Label1", {270, 1245, 735, 255}, "問題番号");
    row("Text1", {1005, 1185, 492, 315}, "1");
    row("VScroll1", {1500, 1170, 240, 315}, "");
    row("Label3", {1815, 1245, 900, 240}, "を指定して");
    row("Command1", {2655, 1095, 1092, 495}, "読み込み");
    row("label4", {495, 1800, 1125, 225}, "追加問題番号");
    row("Text3", {1635, 1740, 645, 330}, "10");
    row("Label5", {2325, 1785, 285, 270}, "で");
    row("Command2", {2640, 1680, 1092, 495}, "書き込み");
    row("Command3", {2655, 2280, 1092, 495}, "戻る");
}

void TestMondai::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twipRect);
    QFETCH(QString, text);
    openFromMainWindow();
    QWidget *widget = mondai(name.toUtf8().constData());
    QCOMPARE(widget->geometry(),
             twipsRect(twipRect.x(), twipRect.y(), twipRect.width(), twipRect.height()));
    QVERIFY(widget->isVisible());
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(box->text(), text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), text);
}

void TestMondai::commandRecomputesAtOnceAndNeverReloads()
{
    clearBoard(model());
    loadGrid(model(), padded(QStringLiteral("7.7......")));
    frmMondai *window = openFromMainWindow();
    QCOMPARE(main().cellBox(0)->palette().color(QPalette::Base), toQColor(0x000000FF));
    QCOMPARE(main().cellBox(2)->palette().color(QPalette::Base), toQColor(0x000000FF));
    QCOMPARE(main().cellBox(1)->palette().color(QPalette::Base), toQColor(White));
    QCOMPARE(control<QLineEdit>(&main(), QStringLiteral("Setting"))->text(), QStringLiteral("2"));

    type("Text1", QStringLiteral("5"));
    QCOMPARE(model().collectionWindow().Text1, QStringLiteral("5"));
    QCOMPARE(openFromMainWindow(), window);
    QCOMPARE(text("Text1"), QStringLiteral("5"));
}

void TestMondai::loadedHiddenIsShownByTheCommand()
{
    LoadCollectionWindow(model()); // as the printout asks for the texts
    frmMondai *window = m_program->owner.collectionWindow();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    EditCollectionBox(model(), CollectionBox::Text1, QStringLiteral("4"));
    QCOMPARE(openFromMainWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(text("Text1"), QStringLiteral("4"));
}

void TestMondai::commandBringsAnOpenWindowToTheFront()
{
    // It belongs to the main window, which the window system keeps it above;
    // left open behind it, "問題集" brings the same window forward.
    frmMondai *window = openFromMainWindow();
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &main());
    QCOMPARE(window->windowHandle()->transientParent(), main().windowHandle());
    QVERIFY(fixture::waitForFocus(window));
    main().activateWindow();
    QVERIFY(fixture::waitForFocus(&main()));
    QCOMPARE(openFromMainWindow(), window);
    QVERIFY(fixture::waitForFocus(window));
}

void TestMondai::choosingReadingAndWritingWithClicks()
{
    writeFile(m_file, sampleRecords(12));
    openFromMainWindow();
    m_program->files.answers = {m_file};
    click("btnOPNFile");
    QCOMPARE(text("Text2"), m_file);
    QCOMPARE(control<QLabel>(&main(), QStringLiteral("lblMondaiFile"))->text(), m_file);
    QCOMPARE(text("Text3"), QStringLiteral("13"));
    QCOMPARE(mondai<QScrollBar>("VScroll1")->pageStep(), 12);

    type("Text1", QStringLiteral("3"));
    click("Command1");
    QCOMPARE(main().cellBox(0)->text(), QStringLiteral("3 "));
    QVERIFY(main().cellBox(0)->isReadOnly());
    QCOMPARE(main().cellBox(7)->text(), QString()); // (7 + 3) mod 10 = 0: open
    QVERIFY(!main().cellBox(7)->isReadOnly());
    QCOMPARE(control<QLabel>(&main(), QStringLiteral("lblMondaiNum"))->text(),
             QStringLiteral("3    "));
    QCOMPARE(control<QLineEdit>(&main(), QStringLiteral("txtMondaiMemo"))->text().trimmed(),
             QStringLiteral("No.3"));

    // A description typed in the main window, then two writes.
    auto *memo = control<QLineEdit>(&main(), QStringLiteral("txtMondaiMemo"));
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    QInputMethodEvent input; // as a Japanese input method commits its text
    input.setCommitString(QStringLiteral("初級"));
    QApplication::sendEvent(memo, &input);
    QCOMPARE(model().text(Field::txtMondaiMemo), QStringLiteral("初級"));
    click("Command2");
    click("Command2");
    QCOMPARE(text("Text3"), QStringLiteral("15"));
    const QByteArray bytes = readFile(m_file);
    QCOMPARE(bytes.size(), 14 * 255);
    QCOMPARE(bytes.mid(12 * 255, 7), QByteArray("13   3 "));
    QCOMPARE(bytes.mid(13 * 255 + 170, 6), QByteArray("\x8F\x89\x8B\x89  "));
    QVERIFY(m_program->messages.shown.isEmpty());
}

void TestMondai::scrollBarArrowsAndTrack()
{
    writeFile(m_file, sampleRecords(5));
    openFromMainWindow();
    m_program->files.answers = {m_file};
    click("btnOPNFile");
    clickArrow(true);
    QCOMPARE(text("Text1"), QStringLiteral("2"));
    clickArrow(false);
    clickArrow(false);
    QCOMPARE(text("Text1"), QStringLiteral("0"));
    QCOMPARE(model().collectionWindow().scrollValue, 0);
    const QString before = main().cellBox(0)->text();
    click("Command1");
    QCOMPARE(main().cellBox(0)->text(), before);

    // A click in the track moves by the large step: the next number 6, less one.
    mondai<QScrollBar>("VScroll1")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(text("Text1"), QStringLiteral("5"));
    // Typing moves the number, not the bar.
    type("Text1", QStringLiteral("2"));
    QCOMPARE(mondai<QScrollBar>("VScroll1")->value(), 5);
    click("Command1");
    QCOMPARE(control<QLabel>(&main(), QStringLiteral("lblMondaiNum"))->text(),
             QStringLiteral("2    "));
}

void TestMondai::arrowAtAnEndKeepsTheTypedNumber()
{
    openFromMainWindow();
    auto *bar = mondai<QScrollBar>("VScroll1");
    clickArrow(false);
    QCOMPARE(bar->value(), 0);
    type("Text1", QStringLiteral("5"));
    clickArrow(false); // the upper arrow at 0 cannot step down
    QCOMPARE(bar->value(), 0);
    QCOMPARE(text("Text1"), QStringLiteral("5"));
    QCOMPARE(model().collectionWindow().Text1, QStringLiteral("5"));

    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(text("Text1"), QStringLiteral("32767"));
    type("Text1", QStringLiteral("7"));
    clickArrow(true); // the lower arrow at 32767 cannot step up
    QCOMPARE(bar->value(), 32767);
    QCOMPARE(text("Text1"), QStringLiteral("7"));
    clickArrow(false);
    QCOMPARE(text("Text1"), QStringLiteral("32766"));
}

void TestMondai::openCellsOfTheNextProblemTakeTyping()
{
    // Problem 1 gives cell 1; problem 10 leaves it open.
    writeFile(m_file, sampleRecords(10));
    openFromMainWindow();
    m_program->files.answers = {m_file};
    click("btnOPNFile");
    click("Command1");
    QVERIFY(main().cellBox(0)->isReadOnly());
    type("Text1", QStringLiteral("10"));
    click("Command1");
    CellEdit *cell = main().cellBox(0);
    QVERIFY(!cell->isReadOnly());
    QTest::keyClicks(cell, QStringLiteral("8"));
    QCOMPARE(model().cellText(0), QStringLiteral("8"));
}

void TestMondai::undoTakesBackTheReadProblem()
{
    // Problem 2 stored as a diagonal problem of difficulty 5.
    QByteArray records = sampleRecords(2);
    records[255 + 5 + 162] = '1';
    records[255 + 5 + 163] = '5';
    writeFile(m_file, records);
    openFromMainWindow();
    m_program->files.answers = {m_file};
    click("btnOPNFile");
    type("Text1", QStringLiteral("2"));
    auto *number = control<QLabel>(&main(), QStringLiteral("lblMondaiNum"));
    auto *difficulty = control<QLineEdit>(&main(), QStringLiteral("TB_NUN"));
    auto *memo = control<QLineEdit>(&main(), QStringLiteral("txtMondaiMemo"));
    QWidget *diagonal = control(&main(), QStringLiteral("Command19"));
    const auto shown = [&] {
        return QStringList{main().cellBox(0)->text(),
                           QString::number(main().cellBox(0)->isReadOnly()),
                           number->text(),
                           difficulty->text(),
                           memo->text(),
                           QString::number(diagonal->isVisibleTo(&main()))};
    };
    const QStringList before = shown();
    click("Command1");
    const QStringList read = shown();
    QCOMPARE(read, QStringList({"2 ", "1", "2    ", "5 ", memo->text(), "1"}));
    QCOMPARE(memo->text().trimmed(), QStringLiteral("No.2"));

    QTest::keyClick(main().cellBox(40), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown(), before);
    QTest::keyClick(main().cellBox(40), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown(), read);
}

void TestMondai::cancelledDialogKeepsTheFile()
{
    writeFile(m_file, sampleRecords(3));
    openFromMainWindow();
    m_program->files.answers = {m_file, QString()};
    click("btnOPNFile");
    click("btnOPNFile"); // cancelled
    QCOMPARE(m_program->files.asked, 2);
    QCOMPARE(text("Text2"), m_file);
    QCOMPARE(text("Text3"), QStringLiteral("4"));
    click("Command2");
    QCOMPARE(readFile(m_file).size(), 4 * 255);
}

void TestMondai::failureShowsOneMessage()
{
    openFromMainWindow();
    const QString path = m_folder.path(QStringLiteral("missing/problems.dat"));
    m_program->files.answers = {path};
    click("btnOPNFile");
    QCOMPARE(m_program->messages.shown.size(), 1);
    QVERIFY(m_program->messages.shown.first().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(text("Text2"), QString::fromUtf16(CollectionPrompt));
    QCOMPARE(text("Text3"), QStringLiteral("10"));
}

void TestMondai::fileFromTheCommandLine_data()
{
    QTest::addColumn<int>("records"); // -1: no such file yet
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("largeStep");
    QTest::newRow("a file of 12 records") << 12 << "13" << 12;
    QTest::newRow("a new file") << -1 << "1" << 1;
}

void TestMondai::fileFromTheCommandLine()
{
    QFETCH(int, records);
    QFETCH(QString, next);
    QFETCH(int, largeStep);
    if (records >= 0)
        writeFile(m_file, sampleRecords(records));
    clearBoard(model());
    loadGrid(model(), padded(QStringLiteral("7.7......")));
    // What main() does with "sorabel FILE" once the main window is shown.
    m_program->owner.openCollectionFile(m_file);
    frmMondai *window = m_program->owner.collectionWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(m_program->files.answers.isEmpty()); // no dialog was shown
    QCOMPARE(text("Text2"), m_file);
    QCOMPARE(control<QLabel>(&main(), QStringLiteral("lblMondaiFile"))->text(), m_file);
    QCOMPARE(text("Text3"), next);
    QCOMPARE(mondai<QScrollBar>("VScroll1")->pageStep(), largeStep);
    QCOMPARE(readFile(m_file).size(), qMax(records, 0) * 255); // created when new
    // As "問題集" does: the duplicates marked at once.
    QCOMPARE(main().cellBox(0)->palette().color(QPalette::Base), toQColor(0x000000FF));
    QVERIFY(m_program->messages.shown.isEmpty());

    // The file is chosen: problems read from it and are written to it.
    if (records > 0) {
        type("Text1", QStringLiteral("2"));
        click("Command1");
        QCOMPARE(main().cellBox(0)->text(), QStringLiteral("2 ")); // (0 + 2) mod 10
    }
    click("Command2");
    QCOMPARE(readFile(m_file).size(), (qMax(records, 0) + 1) * 255);
}

void TestMondai::unusableFileFromTheCommandLine()
{
    const QString path = m_folder.path(QStringLiteral("missing/problems.dat"));
    m_program->owner.openCollectionFile(path);
    QCOMPARE(m_program->messages.shown.size(), 1);
    QVERIFY(m_program->messages.shown.first().contains(QDir::toNativeSeparators(path)));
    frmMondai *window = m_program->owner.collectionWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(text("Text2"), QString::fromUtf16(CollectionPrompt));
    QCOMPARE(text("Text3"), QStringLiteral("10"));
    QVERIFY(model().collectionWindow().chosenFile.isEmpty());
}

void TestMondai::backUnloadsAndReopensFresh()
{
    writeFile(m_file, sampleRecords(3));
    QPointer<frmMondai> first = openFromMainWindow();
    m_program->files.answers = {m_file};
    click("btnOPNFile");
    click("Command1");
    click("Command3");
    QVERIFY(!m_program->owner.collectionWindow());
    QVERIFY(first->isHidden());
    QTRY_VERIFY(first.isNull());
    QVERIFY(!model().collectionWindow().loaded);
    QCOMPARE(control<QLabel>(&main(), QStringLiteral("lblMondaiFile"))->text(), m_file);
    QCOMPARE(main().cellBox(0)->text(), QStringLiteral("1 "));

    openFromMainWindow();
    QCOMPARE(text("Text1"), QStringLiteral("1"));
    QCOMPARE(text("Text2"), QString::fromUtf16(CollectionPrompt));
    QCOMPARE(text("Text3"), QStringLiteral("10"));
    QCOMPARE(model().collectionWindow().chosenFile, QString());
    QCOMPARE(mondai<QScrollBar>("VScroll1")->value(), 1);
}

void TestMondai::closeBoxAndMainWindowUnloadIt()
{
    QPointer<frmMondai> window = openFromMainWindow();
    window->close();
    QVERIFY(!model().collectionWindow().loaded);
    QVERIFY(!m_program->owner.collectionWindow());
    QTRY_VERIFY(window.isNull());

    window = openFromMainWindow();
    main().close();
    QVERIFY(!model().collectionWindow().loaded);
    QTRY_VERIFY(window.isNull());
}

QTEST_MAIN(TestMondai)
#include "test_mondai.moc"
