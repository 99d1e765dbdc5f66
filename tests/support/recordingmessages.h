// A message seam for tests: records every message instead of showing it, and
// can run a check at the moment a message is shown.
#pragma once

#include "seams.h"

#include <QStringList>
#include <functional>

namespace sorabel::fixture {

class RecordingMessages : public MessageSink
{
public:
    QStringList shown;
    std::function<void(const QString &)> onShow;

    void showMessage(const QString &text) override
    {
        shown.append(text);
        if (onShow)
            onShow(text);
    }
};

} // namespace sorabel::fixture
