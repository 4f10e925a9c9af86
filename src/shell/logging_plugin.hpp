#pragma once
// The logging plug-in: opens the one log file when the shell sets it up.

#include "shell/plugin.hpp"

namespace shell {

Plugin logging_plugin();

}  // namespace shell
