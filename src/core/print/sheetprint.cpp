/*
 * Runs the two commands that print drawn sheets. Each asks for a printer and then gives
 * printSheets a callback that passes boards on one by one: the board on screen, or those
 * ForEachSheetInRange yields for a range of the collection file. A failure comes back as text and
 * is shown through messages.
 */
#include "print/sheetprint.h"

#include "board/boardmodel.h"
#include "print/sheet.h"
#include "print/sheetselection.h"
#include "seams.h"

namespace sorabel {

void PrintBoardSheet(const BoardModel &model, Printer &printer, MessageSink &messages)
{
    if (!printer.chooseSheetPrinter())
        return;
    const SheetBoard board = sheetOfBoard(model);
    const std::optional<QString> failure = printer.printSheets(
        [&board](const std::function<void(const SheetBoard &)> &each) {
            each(board);
            return true;
        },
        1);
    if (failure)
        messages.showMessage(QStringLiteral("印刷できませんでした。\n") + *failure);
}

QString sheetCollectionFile(const BoardModel &model)
{
    const CollectionWindowState &window = model.collectionWindow();
    if (window.loaded && !window.chosenFile.isEmpty())
        return window.chosenFile;
    const QString label = model.text(Field::lblMondaiFile);
    // The label's initial text means no file, and the empty path makes PrintCollectionSheets stop
    // without a message.
    return label == QStringLiteral("問題集ファイル名") ? QString() : label;
}

bool PrintCollectionSheets(const BoardModel &model, const QString &rangeText, int perPage,
                           Printer &printer, MessageSink &messages)
{
    QString why;
    const std::optional<ProblemRange> range = parseProblemRange(rangeText, &why);
    if (!range) {
        messages.showMessage(why);
        return false;
    }
    const QString path = sheetCollectionFile(model);
    // Tested left to right, so the dialog opens only when there is a file and a usable count.
    if (path.isEmpty() || !isSheetsPerPage(perPage) || !printer.chooseSheetPrinter())
        return true;
    SheetSelection selection;
    // Starts true so that a printer failing before it calls the callback is still reported below.
    bool read = true;
    const std::optional<QString> failure = printer.printSheets(
        [&](const std::function<void(const SheetBoard &)> &each) {
            read = ForEachSheetInRange(path, *range, each, selection, messages);
            return read;
        },
        perPage);
    if (!read) // the file's message was shown
        return true;
    QStringList notes = selectionNotes(selection);
    // A failure outranks the empty-selection message, since nothing may have been printed because
    // of it; either goes above the selection's notes.
    if (failure)
        notes.prepend(QStringLiteral("印刷できませんでした。\n") + *failure);
    else if (selection.printed == 0)
        notes.prepend(QStringLiteral("範囲 %1 に印刷する問題がありません。").arg(rangeText));
    if (!notes.isEmpty())
        messages.showMessage(notes.join(QLatin1Char('\n')));
    return true;
}

} // namespace sorabel
