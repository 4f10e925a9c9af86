#pragma once
// The plug-in `nav-guard`: the window shows only the application built into the executable.

#include "shell/engine/plugin.hpp"

namespace app_lib {

// Allows exactly the scheme the shell serves the assets under; refuses everything else with
// a warning "[nav-guard] navegação bloqueada: <url>".
bool guard_navigation(const shell::NavigationRequest& request);

shell::Plugin nav_guard_plugin();

}  // namespace app_lib
