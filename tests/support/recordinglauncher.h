// A launcher seam for tests: records the programs it is asked to start and
// answers as told.
#pragma once

#include "seams.h"

#include <QStringList>

namespace sorabel::fixture {

class RecordingLauncher : public Launcher
{
public:
    bool starts = true; // whether a start succeeds
    QStringList started;

    bool startProgram(const QString &path) override
    {
        started.append(path);
        return starts;
    }
};

} // namespace sorabel::fixture
