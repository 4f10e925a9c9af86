#pragma once
// A plug-in of the shell: set up in registration order when the shell is built,
// asked about navigations, its commands registered as "plugin:NAME|COMMAND".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/engine/app_handle.hpp"
#include "shell/engine/command_table.hpp"

namespace shell {

class WebViewWindow;

struct NavigationRequest {
    std::string url;     // text form
    std::string scheme;  // lower case
    std::string host;    // lower case, empty when none
    bool new_window = false;
};

struct Plugin {
    std::string name;
    // Gets the plug-in's settings from the configuration record (null when none).
    std::function<void(AppHandle, const nlohmann::json& settings)> setup;
    // Asked what the top frame may show and where a new window would go; false refuses.
    std::function<bool(const NavigationRequest&)> navigation;
    // Named by their command part; the shell registers them as "plugin:NAME|COMMAND".
    std::vector<Command> commands;
    std::function<void(WebViewWindow&)> window_created;
    std::function<void(AppHandle)> exit;
};

}  // namespace shell
