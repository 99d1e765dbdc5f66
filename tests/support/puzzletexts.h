// One puzzle in the text forms it is copied from web pages and other Number
// Place programs in, for the paste and import tests.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace sorabel::fixture {

// 81 cells in reading order, "." for an empty cell: the copy line of the board.
inline const QString PuzzleLine = QStringLiteral(
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");

// Another puzzle, for a paste over a pasted board.
inline const QString OtherPuzzleLine = QStringLiteral(
    "..9748...7.........2.1.9.....7...24..64.1.59..98...3.....8.3.2.........6...2759..");

// The line with every "." replaced by `blank`.
inline QString withBlank(const QString &line, QChar blank)
{
    QString text = line;
    text.replace(QLatin1Char('.'), blank);
    return text;
}

// The line in nine rows of nine, joined by `lineBreak`.
inline QString inRows(const QString &line, const QString &lineBreak)
{
    QStringList rows;
    for (int r = 0; r < 9; ++r)
        rows.append(line.mid(9 * r, 9));
    return rows.join(lineBreak);
}

// The common grid drawing: cells apart by spaces, "|" between the boxes of a
// row, "------+-------+------" between box rows; `framed` adds the outer frame.
inline QString gridDrawing(const QString &line, bool framed)
{
    const QString border = framed ? QStringLiteral("+-------+-------+-------+")
                                  : QStringLiteral("------+-------+------");
    QStringList lines;
    if (framed)
        lines.append(border);
    for (int r = 0; r < 9; ++r) {
        QStringList boxes;
        for (int b = 0; b < 3; ++b) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells.append(line.mid(9 * r + 3 * b + c, 1));
            boxes.append(cells.join(QLatin1Char(' ')));
        }
        lines.append(framed ? QStringLiteral("| ") + boxes.join(QStringLiteral(" | ")) +
                                  QStringLiteral(" |")
                            : boxes.join(QStringLiteral(" | ")));
        if (r == 2 || r == 5 || (framed && r == 8))
            lines.append(border);
    }
    return lines.join(QLatin1Char('\n'));
}

// Half-width digits and "." as their full-width forms.
inline QString fullWidth(const QString &text)
{
    QString wide = text;
    for (QChar &c : wide) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            c = QChar(c.unicode() - 0x21 + 0xFF01);
    }
    return wide;
}

// A puzzle with a whole row empty (the fifth), so that a row drawn "---------"
// is in it.
inline const QString EmptyRowLine = QStringLiteral(
    "53..7....6..195....98....6.8...6...3.........7...2...6.6....28....419..5....8..79");

// Simple Sudoku's .ss grid: "53.|.7.|..." rows, "-----------" between box rows.
inline QString ssGrid(const QString &line)
{
    QStringList lines;
    for (int r = 0; r < 9; ++r) {
        const QString row = line.mid(9 * r, 9);
        lines.append(row.left(3) + '|' + row.mid(3, 3) + '|' + row.mid(6));
        if (r == 2 || r == 5)
            lines.append(QStringLiteral("-----------"));
    }
    return lines.join(QLatin1Char('\n'));
}

// SadMan's .sdk: a "[Puzzle]" header line and nine lines of nine.
inline QString sdkText(const QString &line)
{
    return QStringLiteral("[Puzzle]\n") + inRows(line, QStringLiteral("\n"));
}

// The boxed grid some solvers print: ".---------." above, ":---------+" between
// box rows, "'---------'" below, rows like "| 5  3  . | .  7  . | .  .  . |".
inline QString boxedGrid(const QString &line)
{
    const QString run(9, QLatin1Char('-'));
    QStringList lines{'.' + run + '.' + run + '.' + run + '.'};
    for (int r = 0; r < 9; ++r) {
        QString row = QStringLiteral("|");
        for (int c = 0; c < 9; ++c) {
            row += ' ' + line.mid(9 * r + c, 1) + ' ';
            if (c % 3 == 2)
                row += '|';
        }
        lines.append(row);
        if (r == 2 || r == 5)
            lines.append(':' + run + '+' + run + '+' + run + ':');
    }
    lines.append('\'' + run + '\'' + run + '\'' + run + '\'');
    return lines.join(QLatin1Char('\n'));
}

// Every form a puzzle is read in, by name, each holding `line`: what the
// paste and the import both take.
inline QList<QPair<QString, QString>> puzzleForms(const QString &line)
{
    return {
        {QStringLiteral("one line, dots"), line},
        {QStringLiteral("one line, zeros"), withBlank(line, u'0')},
        {QStringLiteral("one line, dashes"), withBlank(line, u'-')},
        {QStringLiteral("nine lines"), inRows(line, QStringLiteral("\n"))},
        {QStringLiteral("nine lines of dashes, CR LF"),
         inRows(withBlank(line, u'-'), QStringLiteral("\r\n"))},
        {QStringLiteral(".sdk"), sdkText(line)},
        {QStringLiteral(".sdk with comments, CR LF"),
         QString(QStringLiteral("#A someone\n#D a puzzle\n") + sdkText(line))
             .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))},
        {QStringLiteral(".ss"), ssGrid(line)},
        {QStringLiteral(".ss, dashes"), ssGrid(withBlank(line, u'-'))},
        {QStringLiteral("+ grid"), gridDrawing(line, false)},
        {QStringLiteral("+ grid, framed, zeros"), gridDrawing(withBlank(line, u'0'), true)},
        {QStringLiteral("boxed grid"), boxedGrid(line)},
        {QStringLiteral("full-width"), fullWidth(withBlank(line, u'0'))},
        {QStringLiteral("full-width grid"),
         gridDrawing(fullWidth(line), true)
             .replace(QStringLiteral("|"), QStringLiteral("｜"))
             .replace(QStringLiteral("+"), QStringLiteral("＋"))},
    };
}

} // namespace sorabel::fixture
