// A message seam for tests: records every message instead of showing it, and
// can run a check at the moment a message is shown.
#pragma once

#include "seams.h"

#include <QStringList>
#include <QTest>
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

// Exactly one message was shown, and it holds each of `parts` (the file's
// path, the reason, what became of the file).
inline void expectOneMessage(const RecordingMessages &messages, const QStringList &parts)
{
    QCOMPARE(messages.shown.size(), 1);
    const QString &message = messages.shown.first();
    for (const QString &part : parts)
        QVERIFY2(message.contains(part), qPrintable(message));
}

} // namespace sorabel::fixture
