// The rules of the problem collection window frmMondai, on its state in the
// model. The window itself only shows that state and forwards the user's input.
//
// Requests the window cannot carry out are ignored without a message: a
// problem number (Text1) that is not a number or not above 0 and below 91, a
// read or write before a file is chosen, a next number (Text3) that is not a
// number or names no record (below 1, or too long for ProblemNumber), a
// difficulty box that holds neither a number nor an empty mark. File-system
// failures show one message and change nothing.
#pragma once

#include <QString>

namespace sorabel {

class BoardModel;
class FileChooser;
class MessageSink;

// Initial texts of the window's boxes.
inline constexpr const char16_t *CollectionPrompt =
    u"上のボタンを押して問題集ファイルを選択してください。";

// Form load: the controls take their initial texts and no file is chosen.
// Does nothing when the window is loaded already. The window stays hidden.
void LoadCollectionWindow(BoardModel &model);

// The main window's "問題集" (Command21): load the window if needed (a loaded
// one keeps its texts and file), show it, then SumAll and the duplicate finder.
void OpenCollectionWindow(BoardModel &model);

// "戻る" (Command3), and closing the window: it is unloaded. The main
// window's problem fields keep what they show.
void CloseCollectionWindow(BoardModel &model);

// The boxes the user types into.
enum class CollectionBox { Text1, Text2, Text3 };
void EditCollectionBox(BoardModel &model, CollectionBox box, const QString &text);

// "問題集ファイルの選択" (btnOPNFile): the dialog picks a file or names a new
// one; it is counted (a new one created empty), then Text2, lblMondaiFile and
// the dialog's file name take the path, Text3 the next free number and
// VScroll1 its large step. A cancelled dialog keeps the file chosen before.
void ChooseCollectionFile(BoardModel &model, FileChooser &files, MessageSink &messages);

// VScroll1 at `value` after a move of the user's: when the value has changed,
// Text1 shows it; a move that keeps the value (an arrow at an end) changes nothing.
void ScrollCollectionNumber(BoardModel &model, int value);

// "読み込み" (Command1): record RoundValue(Text1) of the file in Text2 onto the board.
void ReadCollectionProblem(BoardModel &model, MessageSink &messages);

// "書き込み" (Command2): the board as record Text3 of the chosen file; Text3
// then names the next record.
void WriteCollectionProblem(BoardModel &model, MessageSink &messages);

} // namespace sorabel
