/*
 * Works out what each printed board shows and where it goes on the page. sheetOfBoard and
 * sheetOfRecord both collect their cells through sheetCells and then add a heading of their own.
 * The layout needs no board: sheetPlaces divides the page into places, and the cell and candidate
 * rectangles are derived from a place's grid square.
 */
#include "print/sheet.h"

#include "board/boardmodel.h"
#include "collection/boardrecord.h"
#include "collection/problemrecord.h"

#include <QFileInfo>
#include <algorithm>

namespace sorabel {

namespace {

// The file label's and the description's texts before anything was chosen.
const QString NoFileLabel = QStringLiteral("問題集ファイル名");
const QString NoDescription = QStringLiteral("問題の説明");

// One grid, about 14 cm wide, and the page's margin all round.
constexpr double GridWidth = 140 * PointsPerMm;
constexpr double Margin = 15 * PointsPerMm;
// Room between the boards of one page, and between a heading and its grid.
constexpr double Gutter = 18;
constexpr double HeadingGap = 6;

QString leftOutLine(int count)
{
    return QStringLiteral("数字でないマスの文字 %1 個は印刷していません。").arg(count);
}

// The parts are joined by full-width spaces, and a blank description adds no trailing one.
QString difficultyLine(const QString &difficulty, const QString &description, bool diagonal)
{
    QString line = QStringLiteral("難易度 %1").arg(difficulty.trimmed());
    if (diagonal)
        line += QStringLiteral("　斜めあり");
    if (!description.trimmed().isEmpty())
        line += QStringLiteral("　") + description.trimmed();
    return line;
}

} // namespace

int sheetDigit(const QString &cellText)
{
    const QString text = cellText.trimmed();
    // The length is tested after trimming, so " 5 " gives 5 while "12" gives 0.
    if (text.size() != 1)
        return 0;
    const QChar c = text.front();
    // The ASCII digits and their full-width forms, nothing else that Unicode
    // counts as a digit.
    if (c >= u'1' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'１' && c <= u'９')
        return c.unicode() - u'０';
    return 0;
}

SheetBoard sheetCells(const BoardModel &model)
{
    SheetBoard board;
    board.diagonal = model.diagonalMode();
    for (int i = 0; i < 81; ++i) {
        const Cell &cell = model.cell(i);
        const int digit = sheetDigit(cell.text);
        if (digit != 0) {
            board.cells[i].digit = digit;
            board.cells[i].mark = cell.readOnly ? SheetMark::Given : SheetMark::Typed;
        } else if (!cell.text.trimmed().isEmpty()) {
            // A text such as "12" is only counted: its cell prints blank and gets no candidates,
            // even when the board shows them.
            ++board.leftOut;
        } else if (model.candidatesShown()) {
            board.cells[i].candidates = model.candidates(i);
        }
    }
    return board;
}

SheetBoard sheetOfBoard(const BoardModel &model)
{
    SheetBoard board = sheetCells(model);
    const QString number = model.text(Field::lblMondaiNum).trimmed();
    const QString file = model.text(Field::lblMondaiFile);
    QString title;
    if (number.isEmpty())
        title = QStringLiteral("新しい問題…");
    else if (file.isEmpty() || file == NoFileLabel)
        title = QStringLiteral("問題番号 %1").arg(number);
    else
        title = QStringLiteral("%1　問題番号 %2").arg(QFileInfo(file).fileName(), number);
    // The description box's first text is a prompt, not a description.
    const QString description = model.text(Field::txtMondaiMemo);
    board.heading << title
                  << difficultyLine(model.text(Field::TB_NUN),
                                    description == NoDescription ? QString() : description,
                                    board.diagonal);
    if (board.leftOut > 0)
        board.heading << leftOutLine(board.leftOut);
    return board;
}

SheetBoard sheetOfRecord(const ProblemRecord &record, qint64 number)
{
    // Loading into a separate board leaves the one on screen alone and lets a record pass through
    // the same sheetCells.
    BoardModel scratch;
    RecordToBoard(scratch, record, false);
    SheetBoard board = sheetCells(scratch);
    QString first = QStringLiteral("問題 %1　").arg(number) +
                    difficultyLine(scratch.text(Field::TB_NUN), QString(), board.diagonal);
    if (board.leftOut > 0)
        first += QStringLiteral("　") + leftOutLine(board.leftOut);
    // The heading is always two entries, the second possibly empty. The left-out note shares the
    // first line because pages of several boards reserve only two heading lines.
    board.heading << first << scratch.text(Field::txtMondaiMemo).trimmed();
    return board;
}

bool isSheetsPerPage(int perPage)
{
    return perPage == 1 || perPage == 2 || perPage == 4 || perPage == 6;
}

double SheetPlace::thinLine() const
{
    // The lower bound takes over for grids narrower than 280 points; a full 140 mm grid, about 397
    // points, gives about 0.57.
    return std::max(0.4, grid.width() / 700);
}

double SheetPlace::thickLine() const
{
    // Here the bound takes over below 240 points, so box lines stay three times as thick as cell
    // lines at the smallest sizes.
    return std::max(1.2, grid.width() / 200);
}

double SheetPlace::digitSize() const
{
    return cell() * 0.58;
}

double SheetPlace::candidateSize() const
{
    // Less than the third of a cell that sheetCandidateRect allots, so a candidate digit has room
    // around it.
    return cell() * 0.24;
}

QList<SheetPlace> sheetPlaces(QSizeF page, int perPage)
{
    if (!isSheetsPerPage(perPage))
        return {};
    const int columns = perPage == 1 || perPage == 2 ? 1 : 2;
    // Exact for the accepted counts: 1, 2, 4 and 6 boards give 1, 2, 2 and 3 rows.
    const int rows = perPage / columns;
    // The headings of a page of one board have room for three lines (the
    // board on screen may have a third, the cell texts left out), the others
    // for two.
    const int lines = perPage == 1 ? 3 : 2;
    const double fontSize = perPage == 1 ? 11 : 9;
    const double lineHeight = fontSize * 1.45;
    // Width and height are one board's share of the page after margins and gutters, heading
    // included.
    const double width = (page.width() - 2 * Margin - (columns - 1) * Gutter) / columns;
    const double height = (page.height() - 2 * Margin - (rows - 1) * Gutter) / rows;
    const double headingHeight = lines * lineHeight;
    // The tightest limit sets the square. On a page of 595 x 842 points, four boards are limited
    // by the width, about 246, and six by the height: 240.3 - 26.1 - 6, about 208. A page too
    // small for its headings gives a side of 0, not a negative one.
    const double side =
        std::max(0.0, std::min({GridWidth, width, height - headingHeight - HeadingGap}));

    QList<SheetPlace> places;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The square is centred across its share only; spare height stays below it. Six boards
            // on that page are shifted by (246 - 208) / 2, about 19 points.
            const double left = Margin + column * (width + Gutter) + (width - side) / 2;
            const double top = Margin + row * (height + Gutter);
            SheetPlace place;
            place.fontSize = fontSize;
            place.lineHeight = lineHeight;
            place.heading = QRectF(left, top, side, headingHeight);
            place.grid = QRectF(left, top + headingHeight + HeadingGap, side, side);
            places.append(place);
        }
    }
    return places;
}

QRectF sheetCellRect(const SheetPlace &place, int index)
{
    const double cell = place.cell();
    // Cells are numbered row by row from 0, so index 16 is row 1, column 7.
    return QRectF(place.grid.left() + (index % 9) * cell, place.grid.top() + (index / 9) * cell,
                  cell, cell);
}

QRectF sheetCandidateRect(const SheetPlace &place, int index, int digit)
{
    const QRectF cell = sheetCellRect(place, index);
    const double third = cell.width() / 3;
    // Digit 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, the right end of the middle row.
    return QRectF(cell.left() + ((digit - 1) % 3) * third, cell.top() + ((digit - 1) / 3) * third,
                  third, third);
}

bool onDiagonal(int index)
{
    const int row = index / 9;
    const int column = index % 9;
    // Index 16 (row 1, column 7) meets the second test, and the centre, index 40, meets both.
    return row == column || row + column == 8;
}

} // namespace sorabel
