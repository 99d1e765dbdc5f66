/*
 * Runs the options window purely as state in the model: each operation copies the whole state,
 * changes a field and stores it back. Clicks are ignored until LoadOptionsWindow has stored a
 * loaded state, so showing the window or reading the diagonal box loads it first.
 */
#include "options/optionswindow.h"

#include "board/boardmodel.h"

namespace sorabel {

void LoadOptionsWindow(BoardModel &model)
{
    if (model.optionsWindow().loaded)
        return;
    UpdateScope scope(model);
    OptionsWindowState state;
    state.loaded = true;
    // Stored before the clicks below, which return early unless the model already reports the
    // window as loaded.
    model.setOptionsWindow(state);
    // Both boxes start unchecked; a tick raises the box's click.
    if (model.diagonalMode())
        ClickDiagonalBox(model, true);
    if (model.judgementButtonsVisible())
        ClickJudgementBox(model, true);
}

void ShowOptionsWindow(BoardModel &model)
{
    UpdateScope scope(model);
    LoadOptionsWindow(model);
    ClickDiagonalBox(model, model.diagonalMode());
    // Copied only after the click has stored its change; an earlier copy would write the old
    // diagonalChecked back.
    OptionsWindowState state = model.optionsWindow();
    state.shown = true;
    model.setOptionsWindow(state);
}

void CloseOptionsWindow(BoardModel &model)
{
    model.setOptionsWindow(OptionsWindowState{});
}

void ClickDiagonalBox(BoardModel &model, bool checked)
{
    if (!model.optionsWindow().loaded)
        return; // there is no box to click
    UpdateScope scope(model);
    OptionsWindowState state = model.optionsWindow();
    state.diagonalChecked = checked;
    model.setOptionsWindow(state);
    model.setDiagonalMode(checked);
}

void ClickJudgementBox(BoardModel &model, bool checked)
{
    if (!model.optionsWindow().loaded)
        return;
    UpdateScope scope(model);
    OptionsWindowState state = model.optionsWindow();
    state.judgementChecked = checked;
    model.setOptionsWindow(state);
    model.setJudgementButtonsVisible(checked);
}

bool DiagonalBoxChecked(BoardModel &model)
{
    LoadOptionsWindow(model);
    return model.optionsWindow().diagonalChecked;
}

} // namespace sorabel
