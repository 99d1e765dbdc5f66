// The real message seam: modal message boxes titled with the program's name.
#pragma once

#include "seams.h"

namespace sorabel {

class MessageBoxes : public MessageSink
{
public:
    // A modal box over the active window, with an OK button; returns when closed.
    void showMessage(const QString &text) override;
};

} // namespace sorabel
