// The accessibility of controls placed beyond a window's fixed client area.
//
// Such a control is a real widget that the window clips: the user can reach
// it with the Tab key but never sees it. Qt's own accessible interfaces report
// it as showing, so it gets one of ours instead: the same role, name, value,
// text and actions as a plain control of its kind, with the offscreen state
// set for as long as it lies outside its window's client area.
#pragma once

class QObject;
class QWidget;

namespace sorabel {

// Gives every child of `client` that lies wholly outside its rectangle the
// interface above, replacing the one Qt may have made while it was built.
void markBeyondClient(QWidget *client);

// Marks one control for the interface above if it lies wholly outside its
// parent's rectangle. Called once the control is placed and before it has
// had an accessibility event (before its caption or text is set), so that
// the first interface made for it is that one and markBeyondClient has
// nothing to replace.
void markIfBeyondClient(QWidget *control);

// Whether `object` has been given the interface above.
bool isMarkedBeyondClient(const QObject *object);

// Whether `widget` lies wholly outside the rectangle of its parent.
bool liesBeyondClient(const QWidget *widget);

} // namespace sorabel
