// The registry seam of the system the program runs on: the registry itself
// on Windows (registry_win.cpp), an equivalent lookup elsewhere
// (sysinfolookup.cpp).
#pragma once

#include "seams_registry.h"

#include <memory>

namespace sorabel {

std::unique_ptr<Registry> makeSystemRegistry();

} // namespace sorabel
