// The real message seam: modal message boxes titled with the program's name.
#pragma once

#include "seams.h"

namespace sorabel {

class MessageBoxes : public MessageSink
{
public:
    // A modal box over the active window, titled AppTitle, with the text, an OK
    // button and no icon; returns when closed.
    void showMessage(const QString &text) override;
};

} // namespace sorabel
