// The message seam: core operations that tell the user something go through
// it, so they never construct a dialog themselves and tests can answer them.
#pragma once

#include <QString>

namespace sorabel {

// Title of every message box and of the About window.
inline const QString AppTitle = QStringLiteral("ソラベル");

class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // Shows a modal message with an OK button titled AppTitle; returns when closed.
    virtual void showMessage(const QString &text) = 0;
};

} // namespace sorabel
