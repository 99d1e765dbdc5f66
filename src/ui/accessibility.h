// What a screen reader hears beyond Qt's own interfaces.
//
//  * A window of the program built on a plain widget is a "client" to Qt,
//    which the desktop's accessibility bus reads as a filler: it is announced
//    as a window, or as a dialog when it is one.
//  * A label that shows a value (the problem number) is named for what it
//    shows; the value it shows is its value, so that an empty one still says
//    what it is.
#pragma once

class QLabel;
class QWidget;

namespace sorabel {

void describeWindow(QWidget *window);
void describeAsField(QLabel *label);

} // namespace sorabel
