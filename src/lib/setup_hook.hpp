#pragma once

#include "base/status.hpp"
#include "shell/engine/app_handle.hpp"

namespace app_lib {

// Runs once on the main thread when the event loop is ready.
base::Status setup_shell(shell::AppHandle app);

}  // namespace app_lib
