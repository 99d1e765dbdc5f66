#include "board/announcements.h"

#include "board/boardmodel.h"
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
    }
    picture.problemNumber = model.text(Field::lblMondaiNum);
    picture.Text3 = model.collectionWindow().Text3;
    return picture;
}

QString cellSentence(const BoardModel &model, int index)
{
    const int cellNo = index + 1;
    const QString &text = model.cellText(index);
    return number(rowOf(cellNo)) + QStringLiteral("行") + number(columnOf(cellNo)) +
           QStringLiteral("列 ") + (IsFilled(text) ? text.trimmed() : QStringLiteral("空白"));
}

QString emptyCellDescription(Candidates candidates)
{
    if (candidates == NoCandidates)
        return QStringLiteral("空白");
    return QStringLiteral("空白、候補 ") + candidateDigitsText(candidates);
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

QString judgementSentence(const BoardModel &model, int digit)
{
    return number(digit) + QStringLiteral("の判定。") + model.text(Field::Text9) +
           model.text(Field::Text10) + QStringLiteral("入力済み") + model.text(Field::Setting) +
           QStringLiteral("/81。");
}

QString judgementOffSentence()
{
    return QStringLiteral("判定できません。オプションの「数字判定」がオフです。");
}

QString duplicatesSentence(const BoardModel &model)
{
    int n = 0;
    for (int i = 0; i < CellCount; ++i)
        n += model.cell(i).color == model.colorSlots().ColorHit ? 1 : 0;
    if (n == 0)
        return QStringLiteral("同じ数字はありません。");
    return QStringLiteral("同じ数字のマスが") + number(n) + QStringLiteral("個あります。");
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
    int n = 0;
    for (int i = 0; i < CellCount; ++i)
        n += model.cell(i).color == model.colorSlots().ColorArea ? 1 : 0;
    return QStringLiteral("影響を受ける領域のマス") + number(n) + QStringLiteral("個。");
}

QString lastDigitSentence(const BoardPicture &before, const BoardModel &model)
{
    int n = 0;
    for (int i = 0; i < CellCount; ++i)
        n += before.cells[i] != model.cellText(i) ? 1 : 0;
    if (n == 0)
        return QStringLiteral("最終数字で入るマスはありません。");
    return QStringLiteral("最終数字を") + number(n) + QStringLiteral("マスに入れました。");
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
    for (int i = 0; i < CellCount; ++i)
        if (before.cells[i] != model.cellText(i) || before.readOnly[i] != model.cell(i).readOnly)
            cells.append(cellSentence(model, i));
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

QString readSentence(const BoardPicture &before, const BoardModel &model)
{
    if (!boardChanged(before, model) && before.problemNumber == model.text(Field::lblMondaiNum) &&
        model.text(Field::lblMondaiNum).trimmed() != model.collectionWindow().Text1.trimmed())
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
