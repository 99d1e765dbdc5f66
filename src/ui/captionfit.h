// Caption fitting: the labels, buttons and check boxes of the windows draw
// their caption in a condensed stretch of their font when it is wider than
// the room the control leaves it (the layouts were drawn for a narrower font
// than most systems have), so that no character is hidden.
#pragma once

class QWidget;

namespace sorabel {

// Fits the control's caption just before it is first painted: by then its
// window is built, so the controls stacked above it and its word wrap are
// known, and a control that is never drawn (beyond the client area) costs no
// measuring.
void fitCaptionWhenPainted(QWidget *control);

} // namespace sorabel
