#include "lib/navigation_guard.hpp"

#include <string>

#include "base/logging.hpp"
#include "shell/engine/asset_origin.hpp"

namespace app_lib {

bool guard_navigation(const shell::NavigationRequest& request) {
    // The shell serves the asset table under its own scheme only, on no http host.
    if (request.scheme == shell::asset_scheme) return true;
    base::logging::warn("app_lib", "[nav-guard] navegação bloqueada: " + request.url);
    return false;
}

shell::Plugin nav_guard_plugin() {
    shell::Plugin plugin;
    plugin.name = "nav-guard";
    plugin.navigation = guard_navigation;
    return plugin;
}

}  // namespace app_lib
