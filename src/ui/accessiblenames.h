// Names for screen readers: every control that the Tab key reaches says what
// it is, in the words of the caption or label beside it, or of its role where
// it has neither. Each window calls describeControls once, after it has built
// its controls; the controls beyond its client area are then reported as not
// showing (ui/beyondclient.h).
#pragma once

namespace sorabel {

class frmMondai;
class frmOption01;
class frmSorabel;
class frmVolAbout;

void describeControls(frmSorabel &window);
void describeControls(frmOption01 &window);
void describeControls(frmVolAbout &window);
void describeControls(frmMondai &window);

} // namespace sorabel
