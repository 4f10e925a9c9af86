/*
 * Builds the list of built-in plug-ins, giving the image and resources plug-ins the same table so
 * that a resource added through one can be found by the other.
 */
#include "shell/plugins/core_plugins.hpp"

#include "shell/plugins/image_plugin.hpp"
#include "shell/plugins/path_plugin.hpp"

namespace shell {

std::vector<Plugin> core_plugins(const std::shared_ptr<ResourceTable>& resources) {
    std::vector<Plugin> plugins;
    plugins.push_back(app_plugin());
    plugins.push_back(event_plugin());
    plugins.push_back(path_plugin());
    plugins.push_back(window_plugin());
    plugins.push_back(webview_plugin());
    plugins.push_back(image_plugin(resources));
    plugins.push_back(resources_plugin(resources));
    return plugins;
}

}  // namespace shell
