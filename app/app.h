// app/app.h: builds the runtime with its back ends and runs the game (or an engine example).
#pragma once

#include "app/app_options.h"

namespace app {

// Runs until quit or the frame count; returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace app
