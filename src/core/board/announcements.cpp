#include "board/announcements.h"

#include "board/boardmodel.h"
#include "board/cellspeech.h"
#include "board/grid.h"
#include "board/readings.h"

#include <QFileInfo>
#include <QStringList>

namespace sorabel {

namespace {

QString number(qint64 value)
{
    return decimalText(value);
}

int givens(const BoardModel &model)
{
    int n = 0;
    for (int i = 0; i < CellCount; ++i)
        n += model.cell(i).readOnly ? 1 : 0;
    return n;
}

// The loaded problem's difficulty, givens and description.
QString problemDetails(const BoardModel &model)
{
    QString text = QStringLiteral("難易度") + model.text(Field::TB_NUN).trimmed() +
                   QStringLiteral("、ヒント") + number(givens(model)) + QStringLiteral("個。");
    const QString memo = model.text(Field::txtMondaiMemo).trimmed();
    if (!memo.isEmpty())
        text += memo + QStringLiteral("。");
    return text;
}

bool boardChanged(const BoardPicture &before, const BoardModel &model)
{
    for (int i = 0; i < CellCount; ++i)
        if (before.cells[i] != model.cellText(i) || before.readOnly[i] != model.cell(i).readOnly)
            return true;
    return false;
}

// Why a command of the collection window did nothing.
QString collectionReason(const BoardModel &model)
{
    const CollectionWindowState &state = model.collectionWindow();
    if (state.chosenFile.isEmpty())
        return QStringLiteral("問題集ファイルが選ばれていません。");
    return QStringLiteral("問題番号") + state.Text1 + QStringLiteral("は使えません。");
}

} // namespace

BoardPicture BoardPicture::of(const BoardModel &model)
{
    BoardPicture picture;
    for (int i = 0; i < CellCount; ++i) {
        picture.cells[i] = model.cellText(i);
        picture.readOnly[i] = model.cell(i).readOnly;
        picture.candidates[i] = model.candidates(i);
    }
    picture.problemNumber = model.text(Field::lblMondaiNum);
    picture.Text3 = model.collectionWindow().Text3;
    return picture;
}

QString cellSentence(const BoardModel &model, int index)
{
    return cellName(model, index);
}

QString candidateToggleSentence(const BoardModel &model, int index, int digit, bool toggled)
{
    if (!toggled)
        return QStringLiteral("数字の入ったマスには候補を記入できません。");
    const bool held = model.candidates(index) & candidateBit(digit);
    return QStringLiteral("候補 ") + number(digit) +
           (held ? QStringLiteral(" を加えました") : QStringLiteral(" を消しました"));
}

QString cellCandidatesClearedSentence()
{
    return QStringLiteral("このマスの候補を消しました。");
}

QString candidateFillSentence(int cells)
{
    if (cells == 0)
        return QStringLiteral("候補の入る空白のマスはありません。");
    return QStringLiteral("候補を") + number(cells) + QStringLiteral("マスに記入しました。");
}

QString candidatesClearedSentence()
{
    return QStringLiteral("候補をすべて消しました。");
}

namespace {

// The places of `digit` that a solver looks for first: each box, row and
// column without the digit that has one place left for it (a cell is named
// once, for the first unit it is the last place of), or none at all.
QStringList lastPlaces(const BoardModel &model, int digit)
{
    QStringList places;
    std::bitset<81> named;
    for (int unit = 0; unit < boxUnitIndex(9) + 1; ++unit) {
        // Boxes first, then rows, then columns.
        const int u = unit < 9 ? boxUnitIndex(unit + 1) : unit - 9;
        int open = 0, place = -1;
        bool holds = false;
        for (int cellNo : unitCells(u)) {
            const int index = CellIndex(cellNo);
            holds = holds || model.cellNumber(index).floor == digit;
            if (isOpenPlace(model, index)) {
                ++open;
                place = index;
            }
        }
        if (holds || open > 1)
            continue;
        if (open == 0) {
            places.append(unitName(u) + QStringLiteral("は入る所なし"));
        } else if (!named.test(place)) {
            named.set(place);
            places.append(unitName(u) + QStringLiteral("は") + cellPlace(place) +
                          QStringLiteral("だけ"));
        }
    }
    return places;
}

} // namespace

QString judgementSentence(const BoardModel &model, int digit)
{
    int open = 0, placed = 0;
    for (int i = 0; i < CellCount; ++i) {
        open += isOpenPlace(model, i) ? 1 : 0;
        placed += model.cellNumber(i).floor == digit ? 1 : 0;
    }
    const QString d = number(digit);
    QString text = d + QStringLiteral("：");
    // A digit that stands nine times has no place left to look for.
    const QStringList places = placed < 9 ? lastPlaces(model, digit) : QStringList();
    if (!places.isEmpty())
        text += places.join(QStringLiteral("、")) + QStringLiteral("。");
    text += QStringLiteral("入る所") + number(open) + QStringLiteral("マス。");
    text += d + QStringLiteral("は") + number(placed) +
            (placed == 9 ? QStringLiteral("個で完了。") : QStringLiteral("個。"));
    const int m = model.completedDigits();
    text += m == 9 ? QStringLiteral("おめでとう、9個の数字がすべて完了。")
                   : QStringLiteral("完了") + number(m) + QStringLiteral("個。");
    return text + QStringLiteral("入力済み") + model.text(Field::Setting).trimmed() +
           QStringLiteral("/81。");
}

QString judgementOffSentence()
{
    return QStringLiteral("判定できません。オプションの「数字判定」がオフです。");
}

QString givenRefusedSentence()
{
    return QStringLiteral("ヒントは変えられません");
}

QString commandHiddenSentence()
{
    return QStringLiteral("このコマンドは今は使えません。オプションの「数字判定」がオフです。");
}

QString goToSentence(int row, int)
{
    if (row < 0)
        return QStringLiteral("移動：行と列の数字");
    if (row == 0)
        return QStringLiteral("移動をやめました");
    return number(row) + QStringLiteral("行");
}

QString duplicatesSentence(const BoardModel &model)
{
    QStringList cells;
    for (int i = 0; i < CellCount; ++i)
        if (model.cell(i).color == model.colorSlots().ColorHit)
            cells.append(cellPlace(i));
    if (cells.isEmpty())
        return QStringLiteral("同じ数字はありません。");
    return QStringLiteral("同じ数字：") + cells.join(QStringLiteral("、")) + QStringLiteral("。") +
           number(cells.size()) + QStringLiteral("マス。");
}

QString sumsSentence(const BoardModel &model)
{
    int rows = 0, columns = 0, boxes = 0;
    const QString full = number(45);
    for (int k = 1; k <= 9; ++k) {
        rows += model.sumBox(rowUnitIndex(k)).text.trimmed() == full ? 1 : 0;
        columns += model.sumBox(columnUnitIndex(k)).text.trimmed() == full ? 1 : 0;
        boxes += model.sumBox(boxUnitIndex(k)).text.trimmed() == full ? 1 : 0;
    }
    return QStringLiteral("和が45の行") + number(rows) + QStringLiteral("、列") + number(columns) +
           QStringLiteral("、ブロック") + number(boxes) + QStringLiteral("。");
}

QString areasSentence(const BoardModel &model)
{
    // The units of the cells in HitList, as the affected areas walk it.
    std::bitset<UnitCount> units;
    for (const QString &entry : model.hitList()) {
        if (entry == QStringLiteral("*"))
            break;
        bool ok = false;
        const int cellNo = entry.trimmed().toInt(&ok);
        if (!ok || cellNo < 1 || cellNo > CellCount)
            continue;
        const int r = rowOf(cellNo), c = columnOf(cellNo);
        units.set(rowUnitIndex(r));
        units.set(columnUnitIndex(c));
        units.set(boxUnitIndex(boxOf(cellNo)));
        if (model.optionsWindow().diagonalChecked && r == c)
            units.set(MainDiagonalUnit);
        if (model.optionsWindow().diagonalChecked && r + c == 10)
            units.set(AntiDiagonalUnit);
    }
    int n = 0;
    for (int i = 0; i < CellCount; ++i)
        n += model.cell(i).color == model.colorSlots().ColorArea ? 1 : 0;
    if (units.none())
        return QStringLiteral("領域はありません。");
    QStringList names;
    for (int u = 0; u < UnitCount; ++u)
        if (units.test(u))
            names.append(unitName(u));
    return QStringLiteral("領域：") + names.join(QStringLiteral("、")) + QStringLiteral("。") +
           number(n) + QStringLiteral("マス。");
}

QString lastDigitSentence(const BoardPicture &before, const BoardModel &model)
{
    QStringList filled;
    for (int i = 0; i < CellCount; ++i)
        if (before.cells[i] != model.cellText(i))
            filled.append(cellPlace(i) + QStringLiteral("に") + model.cellText(i).trimmed());
    if (filled.isEmpty())
        return QStringLiteral("最終数字で入るマスはありません。");
    return QStringLiteral("最終数字：") + filled.join(QStringLiteral("、")) + QStringLiteral("。") +
           number(filled.size()) + QStringLiteral("マス。");
}

QString clearSentence(Cleared what)
{
    switch (what) {
    case Cleared::Digits:
        return QStringLiteral("数字をすべて消しました。");
    case Cleared::Colors:
        return QStringLiteral("マスの色をすべて白に戻しました。");
    case Cleared::Checks:
        return QStringLiteral("完了ﾁｪｯｸをすべて外しました。");
    case Cleared::All:
        break;
    }
    return QStringLiteral("数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消しました。");
}

QString restoreSentence(const BoardPicture &before, const BoardModel &model, bool redo, bool done)
{
    if (!done)
        return redo ? QStringLiteral("やり直せる操作はありません。")
                    : QStringLiteral("元に戻せる操作はありません。");
    QString text = redo ? QStringLiteral("やり直しました。") : QStringLiteral("元に戻しました。");
    QStringList cells;
    int marked = 0;      // cells whose candidates alone changed
    int markedCell = -1; // the last of them
    for (int i = 0; i < CellCount; ++i) {
        if (before.cells[i] != model.cellText(i) || before.readOnly[i] != model.cell(i).readOnly) {
            cells.append(cellSentence(model, i));
        } else if (before.candidates[i] != model.candidates(i)) {
            ++marked;
            markedCell = i;
        }
    }
    if (before.problemNumber.trimmed() != model.text(Field::lblMondaiNum).trimmed()) {
        text += model.text(Field::lblMondaiNum).trimmed().isEmpty()
                    ? QStringLiteral("問題なし。")
                    : QStringLiteral("問題") + model.text(Field::lblMondaiNum).trimmed() +
                          QStringLiteral("。");
    }
    // A few cells are named; a whole board is counted.
    constexpr int Named = 3;
    if (cells.size() > Named)
        text += number(cells.size()) + QStringLiteral("マス。");
    else if (!cells.isEmpty())
        text += cells.join(QStringLiteral("、")) + QStringLiteral("。");
    if (cells.isEmpty() && marked == 1) {
        const Candidates marks = model.candidates(markedCell);
        text += cellPlace(markedCell) + QStringLiteral("の候補") +
                (marks == NoCandidates ? QStringLiteral("なし")
                                       : QStringLiteral(" ") + candidateDigitsText(marks)) +
                QStringLiteral("。");
    } else if (cells.isEmpty() && marked > 1) {
        text += QStringLiteral("候補") + number(marked) + QStringLiteral("マス。");
    }
    return text;
}

QString pasteSentence(const BoardModel &model)
{
    return QStringLiteral("問題を貼り付けました。ヒント") + number(givens(model)) +
           QStringLiteral("個。");
}

QString newPuzzleSentence(const BoardModel &model)
{
    return model.text(Field::txtMondaiMemo) + QStringLiteral("を作りました。ヒント") +
           number(givens(model)) + QStringLiteral("個。");
}

QString fileChosenSentence(const BoardModel &model)
{
    const CollectionWindowState &state = model.collectionWindow();
    if (state.chosenFile.isEmpty())
        return QStringLiteral("問題集ファイルは選ばれていません。");
    return QStringLiteral("問題集ファイル") + QFileInfo(state.chosenFile).fileName() +
           QStringLiteral("。追加問題番号") + state.Text3 + QStringLiteral("。");
}

bool problemRead(const BoardPicture &before, const BoardModel &model)
{
    return boardChanged(before, model) || before.problemNumber != model.text(Field::lblMondaiNum) ||
           model.text(Field::lblMondaiNum).trimmed() == model.collectionWindow().Text1.trimmed();
}

QString readSentence(const BoardPicture &before, const BoardModel &model)
{
    if (!problemRead(before, model))
        return collectionReason(model);
    return QStringLiteral("問題") + model.text(Field::lblMondaiNum).trimmed() +
           QStringLiteral("を読み込みました。") + problemDetails(model);
}

QString writeSentence(const BoardPicture &before, const BoardModel &model)
{
    const QString &next = model.collectionWindow().Text3;
    if (before.Text3 == next)
        return collectionReason(model);
    bool ok = false;
    const qint64 n = next.toLongLong(&ok);
    return QStringLiteral("問題") + (ok ? number(n - 1) : next) +
           QStringLiteral("として書き込みました。追加問題番号") + next + QStringLiteral("。");
}

} // namespace sorabel
