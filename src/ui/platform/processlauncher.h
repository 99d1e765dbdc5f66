// The real launcher seam: starts a program detached, by its path alone.
#pragma once

#include "seams.h"

namespace sorabel {

class ProcessLauncher : public Launcher
{
public:
    bool startProgram(const QString &path) override;
};

} // namespace sorabel
