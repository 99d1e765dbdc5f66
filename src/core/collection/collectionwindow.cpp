#include "collection/collectionwindow.h"

#include "board/boardmodel.h"
#include "board/readings.h"
#include "collection/boardrecord.h"
#include "collection/fileaccess.h"
#include "collection/recordfile.h"
#include "hints/duplicates.h"
#include "hints/sums.h"
#include "seams.h"

namespace sorabel {

namespace {

// The problem number box passes when it reads as 0 < v < 100000: every
// number a record's five-digit number field holds, so that every problem
// "書き込み" stores can be read back.
bool problemNumberInRange(const QString &text)
{
    const std::optional<double> value = NumberValue(text);
    return value && *value > 0 && *value < MaxProblemNumber + 1;
}

} // namespace

void LoadCollectionWindow(BoardModel &model)
{
    if (model.collectionWindow().loaded)
        return;
    CollectionWindowState state;
    state.loaded = true;
    state.Text1 = QStringLiteral("1");
    state.Text2 = QString::fromUtf16(CollectionPrompt);
    state.Text3 = QStringLiteral("10");
    model.setCollectionWindow(state);
}

void OpenCollectionWindow(BoardModel &model)
{
    UpdateScope scope(model);
    LoadCollectionWindow(model);
    CollectionWindowState state = model.collectionWindow();
    state.shown = true;
    model.setCollectionWindow(state);
    SumAll(model);
    FindDuplicates(model);
}

void CloseCollectionWindow(BoardModel &model)
{
    model.setCollectionWindow(CollectionWindowState{});
}

void EditCollectionBox(BoardModel &model, CollectionBox box, const QString &text)
{
    CollectionWindowState state = model.collectionWindow();
    if (!state.loaded)
        return;
    switch (box) {
    case CollectionBox::Text1:
        state.Text1 = text;
        break;
    case CollectionBox::Text2:
        state.Text2 = text;
        break;
    case CollectionBox::Text3:
        state.Text3 = text;
        break;
    }
    model.setCollectionWindow(state);
}

void ChooseCollectionFile(BoardModel &model, FileChooser &files, MessageSink &messages)
{
    if (!model.collectionWindow().loaded)
        return;
    // The dialog starts without a name, but the name chosen before is only
    // replaced by a new choice: cancelling keeps it.
    const QString path = files.chooseFile();
    if (path.isEmpty())
        return;
    const std::optional<int> count = CountRecords(path, messages);
    if (!count)
        return;
    UpdateScope scope(model);
    CollectionWindowState state = model.collectionWindow();
    state.chosenFile = path;
    state.Text2 = path;
    state.Text3 = decimalText(*count);
    state.largeStep = *count >= 2 ? *count - 1 : 1;
    state.freeFrom = *count;
    state.shownNext = *count;
    model.setCollectionWindow(state);
    model.setText(Field::lblMondaiFile, path);
}

void ScrollCollectionNumber(BoardModel &model, int value)
{
    CollectionWindowState state = model.collectionWindow();
    // An arrow at the end of the range moves nothing: no change of the value,
    // so Text1 keeps what the user typed.
    if (!state.loaded || value == state.scrollValue)
        return;
    state.scrollValue = value;
    state.Text1 = decimalText(value);
    model.setCollectionWindow(state);
}

void ReadCollectionProblem(BoardModel &model, MessageSink &messages)
{
    const CollectionWindowState state = model.collectionWindow();
    if (!state.loaded || !problemNumberInRange(state.Text1))
        return;
    if (state.chosenFile.isEmpty() || state.Text2 == QString::fromUtf16(CollectionPrompt))
        return;
    // A value above 0 that rounds to 0 ("0.4") names no record either, nor
    // does one that rounds past the last number ("99999.6").
    const int n = static_cast<int>(*RoundValue(state.Text1));
    if (n < 1 || n > MaxProblemNumber)
        return;
    const std::optional<RecordRead> read = ReadRecord(state.Text2, n, messages);
    if (read)
        RecordToBoard(model, read->record, read->AtEnd);
}

void WriteCollectionProblem(BoardModel &model, MessageSink &messages)
{
    const CollectionWindowState state = model.collectionWindow();
    if (!state.loaded || !problemNumberInRange(state.Text1) || state.chosenFile.isEmpty())
        return;
    const std::optional<ProblemRecord> record = RecordFromBoard(model, state.Text3);
    if (!record)
        return;
    const int n = recordNumber(*record);
    // Text3 moves on only once the record is stored, so a failed write can
    // be tried again under the same number. A number the window put in Text3
    // itself is written only while no record is there: another program may
    // have added records since, or the number follows one the user chose
    // among existing records; neither is overwritten unseen. A number the
    // user typed overwrites what it names.
    CollectionWindowState next = model.collectionWindow();
    if (n == state.shownNext) {
        int free = 0;
        switch (WriteNewRecord(state.chosenFile, n, *record, free, messages)) {
        case NewRecord::Failed:
            return;
        case NewRecord::Taken: {
            next.Text3 = decimalText(free);
            next.freeFrom = free;
            next.shownNext = free;
            model.setCollectionWindow(next);
            // Only a number the window had counted as free was taken by
            // another program; one that follows the user's own write was
            // never said to be free.
            const bool countedFree = n >= state.freeFrom;
            messages.showMessage(fileFailureMessage(
                countedFree
                    ? QStringLiteral("問題集ファイルがほかのプログラムによって変更されました。")
                    : QStringLiteral("問題集ファイルに書き込みませんでした。"),
                state.chosenFile,
                ((countedFree ? QStringLiteral("問題番号 %1 にはすでにほかの問題があります。")
                              : QStringLiteral("問題番号 %1 にはすでに問題があります。上書き"
                                               "するときは、問題番号を入力してください。")) +
                 QStringLiteral("何も書き込んでいません。追加問題番号を次の空き番号 %2 に"
                                "しました。"))
                    .arg(n)
                    .arg(free)));
            return;
        }
        case NewRecord::Stored:
            break;
        }
    } else if (!WriteRecord(state.chosenFile, n, *record, messages)) {
        return;
    }
    next = model.collectionWindow();
    next.Text3 = decimalText(qint64(n) + 1);
    next.shownNext = n + 1;
    next.freeFrom = qMax(state.freeFrom, n + 1);
    model.setCollectionWindow(next);
}

} // namespace sorabel
