// A message sink that shows nothing, for benchmarks whose commands may show a
// message the run does not need to see.
#pragma once

#include "seams.h"

namespace sorabel::bench {

class SilentMessages : public MessageSink
{
public:
    void showMessage(const QString &) override {}
};

} // namespace sorabel::bench
