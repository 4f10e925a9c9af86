// The core "event" plug-in: the page emits events to the pages of every window or of one.
// Pages listen through the bridge's own `listen`, so the plug-in has no listen command.

#include <algorithm>

#include "context/app_context.hpp"
#include "shell/engine/bridge.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin_args.hpp"
#include "shell/engine/window.hpp"
#include "shell/plugins/core_plugins.hpp"

namespace shell {

namespace {

using nlohmann::json;

bool is_event_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/' ||
               c == ':' || c == '_';
    });
}

std::string event_name(CommandCall& call, const CommandArgs& args) {
    auto name = args.string("event");
    if (!is_event_name(name)) {
        PluginArgs{call}.fail("event", "an event name has only letters, digits and the characters -/:_");
    }
    return name;
}

// The window a target names: a label, or {kind, label}. Nothing: every window.
std::optional<std::string> target_label(CommandCall& call) {
    const auto& target = PluginArgs{call}.value_or_null("target");
    if (target.is_string()) return target.get<std::string>();
    if (target.is_object()) {
        const auto kind = target.value("kind", std::string{});
        if (kind == "Any" || kind == "App") return std::nullopt;
        const auto label = target.find("label");
        if ((kind == "AnyLabel" || kind == "Window" || kind == "Webview" || kind == "WebviewWindow") &&
            label != target.end() && label->is_string()) {
            return label->get<std::string>();
        }
    }
    PluginArgs{call}.fail("target", "expected a window label or an object with `kind` and `label`");
}

json emit(CommandCall& call, const CommandArgs& args) {
    const auto name = event_name(call, args);
    if (auto status = call.app.emit(name, PluginArgs{call}.value_or_null("payload")); !status.ok()) {
        throw CommandFailure(status.message());
    }
    return nullptr;
}

// A label without a window reaches nobody, as with no listener.
json emit_to(CommandCall& call, const CommandArgs& args) {
    const auto label = target_label(call);
    const auto name = event_name(call, args);
    const auto& payload = PluginArgs{call}.value_or_null("payload");
    auto status = base::Status::success();
    if (!label) {
        status = call.app.emit(name, payload);
    } else if (auto* window = call.app.get_window(*label)) {
        status = window->emit(name, payload);
    }
    if (!status.ok()) throw CommandFailure(status.message());
    return nullptr;
}

const Command event_commands[] = {{"emit", emit}, {"emit_to", emit_to}};

}  // namespace

Plugin event_plugin() {
    Plugin plugin;
    plugin.name = "event";
    plugin.commands.assign(std::begin(event_commands), std::end(event_commands));
    return plugin;
}

}  // namespace shell
