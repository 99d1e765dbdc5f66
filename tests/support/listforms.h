// Puzzle lists in the forms real files have (a few lines of each, in
// tests/fixtures/lists) and lists that must be refused, for the paste and
// import tests alike.
#pragma once

#include "puzzletexts.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace sorabel::fixture {

inline const QString PuzzleSolution = QStringLiteral(
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179");

inline QString listFixturePath(const QString &name)
{
    return QStringLiteral(SORABEL_LIST_FIXTURES "/") + name;
}

// A fixture's text as the clipboard would hold it (the byte order mark tells
// UTF-16 and UTF-8 with a mark; anything else is UTF-8).
inline QString listFixtureText(const QString &name)
{
    QFile file(listFixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

struct ListForm
{
    QString name;             // the fixture file
    QStringList grids;        // the copy line of each puzzle
    QStringList descriptions; // of each puzzle
    QStringList difficulties; // of each puzzle, as stored
    int skipped = 0;          // text lines skipped
};

inline QList<ListForm> listForms()
{
    const QString a = PuzzleLine;
    const QString b = OtherPuzzleLine;
    const QStringList both{a, b};
    const QStringList plain{QString(), QString()};
    const QStringList three{QStringLiteral("3"), QStringLiteral("3")};
    return {
        {QStringLiteral("royle17.txt"), both, plain, three, 1},
        {QStringLiteral("toplist.txt"),
         both,
         {QString(), QStringLiteral("10.2/1.2/1.2")},
         three,
         0},
        {QStringLiteral("norvig.txt"), both, plain, three, 0},
        {QStringLiteral("euler.txt"), both, plain, three, 2},
        {QStringLiteral("quizzes.csv"), both, plain, three, 1},
        {QStringLiteral("puzzles.csv"), both, plain, three, 1},
        {QStringLiteral("qqwing.csv"),
         both,
         {QStringLiteral("Easy"), QStringLiteral("Intermediate")},
         three,
         1},
        {QStringLiteral("labelled.csv"),
         both,
         {QStringLiteral("morning,book 1"), QStringLiteral("evening,book 2")},
         three,
         1},
        {QStringLiteral("bank.txt"),
         both,
         {QStringLiteral("0a1b2c3d4e5f 1.2"), QStringLiteral("9f8e7d6c5b4a 3.4")},
         three,
         0},
        {QStringLiteral("hodoku.txt"),
         both,
         {QStringLiteral("0604:1 211 311"), QStringLiteral("0000:x")},
         three,
         0},
        {QStringLiteral("opensudoku.xml"), both, plain, three, 4},
        {QStringLiteral("framed.ss"), both, plain, three, 0},
        {QStringLiteral("boxdrawing.txt"), both, plain, three, 0},
        {QStringLiteral("underscores.txt"), both, plain, three, 0},
        {QStringLiteral("commas.txt"), both, plain, three, 0},
        // As `sudoku -fcsv` writes: empty cells as empty fields, grids back to back.
        {QStringLiteral("sudoku-fcsv.csv"), both, plain, three, 0},
        {QStringLiteral("counted.txt"), both, plain, three, 1},
        {QStringLiteral("notepad-utf16.txt"),
         both,
         {QStringLiteral("朝の問題"), QStringLiteral("夜の問題")},
         three,
         0},
        {QStringLiteral("utf8-bom.txt"), both, {QStringLiteral("朝の問題"), QString()}, three, 1},
        {QStringLiteral("exported.txt"),
         both,
         {QStringLiteral("朝の問題"), QString()},
         {QStringLiteral("5"), QStringLiteral("3")},
         0},
    };
}

// A list that must be refused: the line named and words of what is wrong.
struct BadList
{
    QString name;
    QString text;
    int line = 0;
    QString said;
};

// The puzzle's nine rows, cells apart by spaces.
inline QStringList spacedRows(const QString &line)
{
    QStringList rows;
    for (int r = 0; r < 9; ++r) {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells << line.mid(9 * r + c, 1);
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

inline QList<BadList> badLists()
{
    const QString a = PuzzleLine;
    const QString b = OtherPuzzleLine;
    QStringList ten = spacedRows(b);
    ten[3] += QStringLiteral(" 4"); // line 5 of the list below
    QStringList eight = spacedRows(b).mid(0, 8);
    QStringList titled = spacedRows(b);
    titled.insert(4, QStringLiteral("Puzzle 2")); // line 6 below
    QStringList foreign = spacedRows(b);
    foreign[6].replace(2, 1, QStringLiteral("x")); // line 8 below
    QString spaced = spacedRows(a).join(QLatin1Char(' '));
    // A grid drawn with another mark for its empty cells, rows as
    // "5 3 * | * 7 * | * * *".
    auto drawnWith = [](const QString &line, const QString &empty) {
        QStringList rows;
        for (QString row : spacedRows(line)) {
            row.replace(QLatin1Char('.'), empty);
            rows << row.left(5) + " |" + row.mid(5, 6) + " |" + row.mid(11);
        }
        return rows.join(QLatin1Char('\n'));
    };
    QString threeStray = a;
    threeStray.replace(30, 1, "?").replace(40, 1, "?").replace(50, 1, "?");
    return {
        {QStringLiteral("a row of 10 in a spaced grid"), a + "\n" + ten.join("\n") + "\n" + a, 5,
         QStringLiteral("盤の行には9マスが必要ですが、この行は10マスです。")},
        {QStringLiteral("a grid broken off after 8 rows"), a + "\n" + eight.join("\n") + "\n\n" + a,
         2, QStringLiteral("盤が8行で途切れています（9行が必要ですが、10行目が空の行です）。")},
        {QStringLiteral("a grid broken off by the end"), a + "\n" + eight.join("\n"), 2,
         QStringLiteral("盤が8行で終わっています")},
        {QStringLiteral("82 spaced cells on one line"), a + "\n" + spaced + " 7\n" + b, 2,
         QStringLiteral("見つかったのは82マスです。")},
        {QStringLiteral("80 cells on one line"), a + "\n" + b.left(80) + "\n" + a, 2,
         QStringLiteral("見つかったのは80マスです。")},
        {QStringLiteral("a title inside a grid"), a + "\n" + titled.join("\n"), 2,
         QStringLiteral(
             "盤が4行で途切れています（9行が必要ですが、6行目は盤の行ではありません）。")},
        {QStringLiteral("a foreign character inside a grid"), a + "\n" + foreign.join("\n"), 8,
         QStringLiteral("「x」はマスとして読めない文字です。")},
        {QStringLiteral("empty cells written as X"),
         a + "\n" + QString(b).replace(QLatin1Char('.'), "X"), 2,
         QStringLiteral("「X」はマスとして読めない文字です。")},
        {QStringLiteral("empty cells written as x"),
         a + "\n" + QString(b).replace(QLatin1Char('.'), "x") + "\n" + a, 2,
         QStringLiteral("「x」はマスとして読めない文字です。")},
        {QStringLiteral("empty cells written as *"),
         a + "\n" + QString(b).replace(QLatin1Char('.'), "*"), 2,
         QStringLiteral("「*」はマスとして読めない文字です。")},
        {QStringLiteral("three stray characters"), a + "\n" + threeStray, 2,
         QStringLiteral("「?」はマスとして読めない文字です。")},
        {QStringLiteral("a grid drawn with * for empty cells"), a + "\n" + drawnWith(b, "*"), 2,
         QStringLiteral("「*」はマスとして読めない文字です。")},
        {QStringLiteral("a grid drawn with X for empty cells"), a + "\n" + drawnWith(b, "X"), 2,
         QStringLiteral("「X」はマスとして読めない文字です。")},
    };
}

} // namespace sorabel::fixture
