// Captions that fit their labels whatever font the system has.
//
// The windows' label sizes were chosen for one Japanese font; a font that a
// system offers instead may set a caption a few pixels wider, so that its
// last character is cut by the label's edge or hidden under the control
// beside it. Such a caption is set a little closer, just enough to show whole.
#pragma once

class QWidget;

namespace sorabel {

// Fits the caption of every single-line label among the children of `parent`
// into the part of the label that no later sibling covers.
void fitCaptions(QWidget *parent);

} // namespace sorabel
