#pragma once
// The shell's built-in plug-ins: "app", "event", "path", "window", "webview", "image" and
// "resources". Menus and tray icons are made by the program's native code; the page has no
// commands for them on this platform.

#include <memory>
#include <vector>

#include "shell/engine/plugin.hpp"
#include "shell/engine/resource_table.hpp"

namespace shell {

// `resources` is the table the other plug-ins hand their resources out of: "plugin:resources|
// close" closes any of them.
std::vector<Plugin> core_plugins(const std::shared_ptr<ResourceTable>& resources);

Plugin app_plugin();
Plugin event_plugin();
Plugin window_plugin();
Plugin webview_plugin();

}  // namespace shell
