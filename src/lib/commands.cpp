#include "lib/commands.hpp"

#include <functional>
#include <string_view>

#include "platform/dock_tile.hpp"
#include "platform/idle_time.hpp"
#include "platform/system_opener.hpp"
#include "shell/command_args.hpp"
#include "shell/window.hpp"

namespace app_lib {

namespace {

using shell::CommandArgs;
using shell::CommandCall;
using nlohmann::json;

json set_dock_badge(const PlatformServices& platform, const CommandArgs& args) {
    platform.dock_tile.set_badge_label(args.optional_string("label"));
    return nullptr;
}

json open_native_url(const PlatformServices& platform, const CommandArgs& args) {
    return platform.opener.open(args.string("url"));
}

json reveal_in_file_manager(const PlatformServices& platform, const CommandArgs& args) {
    return platform.opener.reveal(args.string("path"));
}

json get_idle_seconds(const PlatformServices& platform, const CommandArgs&) {
    return platform.idle_time.idle_seconds();
}

json set_titlebar_color(const CommandCall& call, const CommandArgs& args) {
    const double red = args.number("r");
    const double green = args.number("g");
    const double blue = args.number("b");
    const bool dark = args.boolean("dark");
    if (auto* window = call.app.get_window(call.window_label)) {
        window->set_background_color(shell::Rgba{red / 255.0, green / 255.0, blue / 255.0, 1.0});
        window->set_dark_appearance(dark);
    }
    return nullptr;
}

using Command = std::function<json(const PlatformServices&, const CommandCall&, const CommandArgs&)>;

struct NamedCommand {
    std::string_view name;
    Command run;
};

// The notification and title-bar commands join this table with their modules.
const NamedCommand commands[] = {
    {"set_dock_badge", [](auto& p, auto&, auto& a) { return set_dock_badge(p, a); }},
    {"open_native_url", [](auto& p, auto&, auto& a) { return open_native_url(p, a); }},
    {"reveal_in_file_manager", [](auto& p, auto&, auto& a) { return reveal_in_file_manager(p, a); }},
    {"get_idle_seconds", [](auto& p, auto&, auto& a) { return get_idle_seconds(p, a); }},
    {"set_titlebar_color", [](auto&, auto& c, auto& a) { return set_titlebar_color(c, a); }},
};

}  // namespace

bool dispatch_command(const PlatformServices& platform, CommandCall& call) {
    for (const auto& command : commands) {
        if (command.name != call.name) continue;
        try {
            call.responder.resolve(command.run(platform, call, CommandArgs{call.name, call.args}));
        } catch (const shell::ArgumentError& error) {
            call.responder.reject(error.what());
        }
        return true;
    }
    return false;
}

}  // namespace app_lib
