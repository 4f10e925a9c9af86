#pragma once

#include "shell/app_handle.hpp"
#include "shell/status.hpp"

namespace app_lib {

// Runs once on the main thread when the event loop is ready.
shell::Status setup_shell(shell::AppHandle app);

}  // namespace app_lib
