/*
 * Answers the page's request to open a target: the arguments are read, the text is matched against
 * the configured pattern, and only then is the system opener called; a mismatch or a failure to
 * open is thrown as CommandFailure.
 */
#include "shell/plugins/opener_plugin.hpp"

#include "context/opener_pattern.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin_args.hpp"

namespace shell {

namespace {

nlohmann::json open(platform::SystemOpener& opener, CommandCall& call, const CommandArgs& args) {
    const auto target = args.string("path");
    // Naming the program to open with would let the page start any program.
    if (args.optional_string("with")) {
        PluginArgs{call}.fail("with", "the desktop's default application opens every target");
    }
    if (!app_context::opener_accepts(target)) {
        throw CommandFailure("not allowed to open " + target + ": it does not match the opener's pattern");
    }
    if (!opener.open(target)) throw CommandFailure("no application could open " + target);
    return nullptr;
}

}  // namespace

Plugin opener_plugin(platform::SystemOpener& opener) {
    Plugin plugin;
    plugin.name = "shell";
    plugin.commands = {
        {"open", [&opener](CommandCall& c, const CommandArgs& a) { return open(opener, c, a); }},
    };
    return plugin;
}

}  // namespace shell
