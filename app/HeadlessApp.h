#pragma once

#include "app/AppOptions.h"

namespace damworks {

// Runs the game with no window, GL context or sound device, stepping fixed 0.02 s frames as
// fast as it can. Returns the process exit code.
int RunHeadless(const AppOptions& options);

}  // namespace damworks
