// Caption fitting: the labels, buttons and check boxes of the windows draw
// their caption in a condensed stretch of their font when it is wider than
// the room the control leaves it (the layouts were drawn for a narrower font
// than most systems have), so that no character is hidden.
#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace sorabel {

// Fits the control's caption just before it is first painted: by then its
// window is built, so the controls stacked above it and its word wrap are
// known, and a control that is never drawn (beyond the client area) costs no
// measuring.
void fitCaptionWhenPainted(QWidget *control);

// The same for a text box and the widest text it is made to show (the
// count's "88"): condensed when that text would run into the box's frame.
void fitTextWhenPainted(QLineEdit *box, const QString &widest);

} // namespace sorabel
