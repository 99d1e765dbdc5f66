// The sentences a screen reader is told after a command: what an undo or redo
// brought back, a cell as it is heard, the sums, the last-digit fill and why
// a collection command did nothing.
#include "board/announcements.h"
#include "board/boardmodel.h"
#include "board/grid.h"
#include "board/readings.h"

#include <QTest>

using namespace sorabel;

class TestAnnouncements : public QObject
{
    Q_OBJECT
private slots:
    void cellsAreHeardAsDigitOrBlank_data();
    void cellsAreHeardAsDigitOrBlank();
    void restoreSaysWhatCameBack_data();
    void restoreSaysWhatCameBack();
    void sumsCountTheFullUnits();
    void lastDigitCountsTheCellsFilled();
    void collectionCommandsSayWhyNothingHappened();
};

void TestAnnouncements::cellsAreHeardAsDigitOrBlank_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("heard");
    QTest::newRow("a digit with its trailing space") << 0 << "5 "
                                                     << "1行1列 5";
    QTest::newRow("BlankMark") << 10 << BlankMark << "2行2列 空白";
    QTest::newRow("empty") << 80 << QString() << "9行9列 空白";
    QTest::newRow("a text that is no digit") << 8 << "ab"
                                             << "1行9列 ab";
}

void TestAnnouncements::cellsAreHeardAsDigitOrBlank()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, heard);
    BoardModel model;
    model.setCellText(index, text);
    QCOMPARE(cellSentence(model, index), heard);
}

void TestAnnouncements::restoreSaysWhatCameBack_data()
{
    QTest::addColumn<int>("cells"); // how many cells change, from cell 1 on
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("problem"); // lblMondaiNum after
    QTest::addColumn<QString>("sentence");
    QTest::newRow("nothing to undo")
        << 0 << false << false << QString() << "元に戻せる操作はありません。";
    QTest::newRow("nothing to redo")
        << 0 << true << false << QString() << "やり直せる操作はありません。";
    QTest::newRow("one cell") << 1 << false << true << QString() << "元に戻しました。1行1列 7。";
    QTest::newRow("three cells, named")
        << 3 << true << true << QString() << "やり直しました。1行1列 7、1行2列 7、1行3列 7。";
    QTest::newRow("a whole problem, counted") << 30 << false << true << "12"
                                              << "元に戻しました。問題12。30マス。";
}

void TestAnnouncements::restoreSaysWhatCameBack()
{
    QFETCH(int, cells);
    QFETCH(bool, redo);
    QFETCH(bool, done);
    QFETCH(QString, problem);
    QFETCH(QString, sentence);
    BoardModel model;
    const BoardPicture before = BoardPicture::of(model);
    for (int i = 0; i < cells; ++i)
        model.setCellText(i, QStringLiteral("7"));
    if (!problem.isEmpty())
        model.setText(Field::lblMondaiNum, problem);
    QCOMPARE(restoreSentence(before, model, redo, done), sentence);
}

void TestAnnouncements::sumsCountTheFullUnits()
{
    BoardModel model;
    model.setSumBox(rowUnitIndex(1), QStringLiteral("45"), White);
    model.setSumBox(rowUnitIndex(2), QStringLiteral("44"), White);
    model.setSumBox(columnUnitIndex(9), QStringLiteral(" 45 "), White);
    QCOMPARE(sumsSentence(model), QStringLiteral("和が45の行1、列1、ブロック0。"));
}

void TestAnnouncements::lastDigitCountsTheCellsFilled()
{
    BoardModel model;
    const BoardPicture before = BoardPicture::of(model);
    QCOMPARE(lastDigitSentence(before, model), QStringLiteral("最終数字で入るマスはありません。"));
    model.setCellText(4, QStringLiteral("9"));
    model.setCellText(40, QStringLiteral("1"));
    QCOMPARE(lastDigitSentence(before, model), QStringLiteral("最終数字を2マスに入れました。"));
}

void TestAnnouncements::collectionCommandsSayWhyNothingHappened()
{
    BoardModel model;
    CollectionWindowState state = model.collectionWindow();
    state.loaded = true;
    state.Text1 = QStringLiteral("1");
    model.setCollectionWindow(state);
    const BoardPicture before = BoardPicture::of(model);
    QCOMPARE(readSentence(before, model), QStringLiteral("問題集ファイルが選ばれていません。"));
    QCOMPARE(writeSentence(before, model), QStringLiteral("問題集ファイルが選ばれていません。"));
    QCOMPARE(fileChosenSentence(model), QStringLiteral("問題集ファイルは選ばれていません。"));
    state.chosenFile = QStringLiteral("/tmp/a/problems.dat");
    state.Text1 = QStringLiteral("x");
    state.Text3 = QStringLiteral("8");
    model.setCollectionWindow(state);
    QCOMPARE(readSentence(before, model), QStringLiteral("問題番号xは使えません。"));
    QCOMPARE(fileChosenSentence(model),
             QStringLiteral("問題集ファイルproblems.dat。追加問題番号8。"));
    // A write moves the next number on.
    const BoardPicture beforeWrite = BoardPicture::of(model);
    state.Text3 = QStringLiteral("9");
    model.setCollectionWindow(state);
    QCOMPARE(writeSentence(beforeWrite, model),
             QStringLiteral("問題8として書き込みました。追加問題番号9。"));
}

QTEST_GUILESS_MAIN(TestAnnouncements)
#include "test_announcements.moc"
