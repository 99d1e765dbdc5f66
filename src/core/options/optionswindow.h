// The rules of the options window frmOption01, on its state in the model.
// The window only shows that state; its check boxes and its close commands
// call these operations.
#pragma once

namespace sorabel {

class BoardModel;

// Load: the window's state is created (hidden). "斜め有効" is checked when
// DiagonalMode is on, "数字判定" when the judgement buttons are shown; each
// tick runs the box's click, which sets the same state again. Does nothing
// when the window is loaded already.
void LoadOptionsWindow(BoardModel &model);

// The menu command "オプション(&O)": load if needed, copy DiagonalMode into
// "斜め有効", show.
void ShowOptionsWindow(BoardModel &model);

// "設定終了" or the close box: the window is unloaded. The color slots,
// DiagonalMode and the judgement buttons keep what was set.
void CloseOptionsWindow(BoardModel &model);

// Click of "斜め有効" (Check1): the box and DiagonalMode follow `checked`.
void ClickDiagonalBox(BoardModel &model, bool checked);
// Click of "数字判定" (Check2): the box and the visibility of the judgement
// buttons and of "縦横領域" follow `checked`.
void ClickJudgementBox(BoardModel &model, bool checked);

// The state of "斜め有効", as the affected areas read it: reading it while the
// window is not loaded loads it (hidden). While the window is loaded the box
// keeps its own state, whatever changes DiagonalMode elsewhere.
bool DiagonalBoxChecked(BoardModel &model);

} // namespace sorabel
