// The core "app" plug-in: what the program says about itself.

#include "context/app_context.hpp"
#include "settings.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/plugins/core_plugins.hpp"

namespace shell {

namespace {

using nlohmann::json;

const app_context::AppContext& context_of(const CommandCall& call) { return call.app.context(); }

const Command app_commands[] = {
    {"name", [](CommandCall& c, const CommandArgs&) -> json { return context_of(c).package_info.name; }},
    {"version",
     [](CommandCall& c, const CommandArgs&) -> json { return context_of(c).package_info.version.to_string(); }},
    {"identifier",
     [](CommandCall& c, const CommandArgs&) -> json { return context_of(c).config.identity.identifier; }},
    // The shell is built with the program: it has the program's version.
    {"shell_version",
     [](CommandCall&, const CommandArgs&) -> json { return std::string(app_context::settings::product_version); }},
    // How the program was packaged is not known at run time.
    {"bundle_type", [](CommandCall&, const CommandArgs&) -> json { return nullptr; }},
    {"supports_multiple_windows", [](CommandCall&, const CommandArgs&) -> json { return true; }},
};

}  // namespace

Plugin app_plugin() {
    Plugin plugin;
    plugin.name = "app";
    plugin.commands.assign(std::begin(app_commands), std::end(app_commands));
    return plugin;
}

}  // namespace shell
