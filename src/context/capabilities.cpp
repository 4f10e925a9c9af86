/*
 * Decides which commands a caller may run and which paths file access may reach.
 * make_capability_data expands the grant table into a map from command name to rules; check then
 * looks a command up and filters its rules by the caller's context and labels. Both checks share
 * one policy: a denial outweighs a permission, and whatever no entry admits is refused. Paths are
 * judged separately, by scope entries relative to the home directory.
 */
#include "context/capabilities.hpp"

#include <fnmatch.h>

#include <algorithm>

namespace app_context {

namespace {

// The views point at string literals, so they stay valid for the whole run.
struct PluginGrant {
    std::string_view plugin;
    std::vector<std::string_view> commands;
};

// The resolved capability: "core:default", five window permissions, the default sets of the
// plug-ins the page uses, and the file-access permissions "write-all", "read-meta" and
// "allow-read-file".
const std::vector<PluginGrant>& granted() {
    // Built on the first call and shared afterwards; C++ makes this initialisation safe between
    // threads.
    static const std::vector<PluginGrant> grants = {
        {"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
                 "supports_multiple_windows", "version", "shell_version"}},
        {"event", {"emit", "emit_to", "listen", "unlisten"}},
        {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
        {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
                  "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
                  "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                  "set_text", "text"}},
        {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
        {"resources", {"close"}},
        {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
                  "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
                  "set_visible"}},
        {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
        {"window", {"activity_name", "available_monitors", "current_monitor", "cursor_position", "get_all_windows",
                    "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable",
                    "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
                    "is_minimizable", "is_minimized", "is_resizable", "is_visible", "monitor_from_point",
                    "outer_position", "outer_size", "primary_monitor", "request_user_attention", "scale_factor",
                    "scene_identifier", "set_focus", "show", "start_dragging", "theme", "title", "unminimize"}},
        {"deep-link", {"get_current"}},
        {"dialog", {"message", "open", "save"}},
        {"fs", {"copy_file", "create", "exists", "fstat", "ftruncate", "lstat", "mkdir", "read_dir", "read_file",
                "remove", "rename", "size", "stat", "truncate", "write", "write_file", "write_text_file"}},
        {"log", {"log"}},
        {"notification", {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
                          "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
                          "register_action_types", "register_listener", "remove_active", "request_permission",
                          "show"}},
        {"process", {"exit", "restart"}},
        {"shell", {"open"}},
        {"store", {"clear", "delete", "entries", "get", "get_store", "has", "keys", "length", "load", "reload", "reset",
                   "save", "set", "values"}},
        {"updater", {"check", "download", "download_and_install", "install"}},
    };
    return grants;
}

bool glob_matches(const std::vector<std::string>& patterns, std::string_view label) {
    // fnmatch needs a NUL-terminated string, which a string_view does not promise.
    const std::string text{label};
    // One matching pattern is enough, and an empty list matches nothing. With flags 0, "*" also
    // matches slashes and a leading dot, while a pattern without wildcards such as "main" matches
    // just that label.
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return fnmatch(pattern.c_str(), text.c_str(), 0) == 0; });
}

bool rule_matches(const CapabilityRule& rule, const CommandCaller& caller) {
    // The context must agree in every case, but either label will do: a rule that names only
    // windows applies whatever the webview is called.
    return rule.context == caller.context &&
           (glob_matches(rule.windows, caller.window_label) || glob_matches(rule.webviews, caller.webview_label));
}

std::vector<const CapabilityRule*> matching(const std::map<std::string, std::vector<CapabilityRule>, std::less<>>& map,
                                            std::string_view command, const CommandCaller& caller) {
    // The pointers refer to rules held in the map and must not outlive it.
    std::vector<const CapabilityRule*> rules;
    // The map's std::less<> comparison lets a string_view be looked up without building a
    // std::string.
    if (const auto entry = map.find(command); entry != map.end()) {
        for (const auto& rule : entry->second) {
            if (rule_matches(rule, caller)) rules.push_back(&rule);
        }
    }
    return rules;
}

// "$HOME" is the directory itself; "$HOME/**" everything below it.
bool scope_entry_admits(std::string_view entry, const std::filesystem::path& path, const std::filesystem::path& home) {
    constexpr std::string_view home_variable = "$HOME";
    if (!entry.starts_with(home_variable)) return false;
    const auto rest = entry.substr(home_variable.size());
    // An entry of "$HOME" alone admits the directory but nothing in it.
    if (rest.empty()) return path == home;
    if (rest != "/**") return false;
    const auto relative = path.lexically_relative(home);
    // With home /home/u, "/home/u/docs/a" gives "docs/a" and is admitted. "/home/v" gives "../v"
    // and home itself gives ".", so both are refused. An empty result means that no relative path
    // could be formed.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

CapabilityData::CapabilityData(std::map<std::string, std::vector<CapabilityRule>, std::less<>> allowed,
                               std::map<std::string, std::vector<CapabilityRule>, std::less<>> denied,
                               std::vector<std::string> fs_allow, std::vector<std::string> fs_deny)
    : allowed_(std::move(allowed)), denied_(std::move(denied)), fs_allow_(std::move(fs_allow)), fs_deny_(std::move(fs_deny)) {}

std::optional<std::vector<const CapabilityRule*>> CapabilityData::check(std::string_view command,
                                                                        const CommandCaller& caller) const {
    // Denials come first: one matching rule here ends the check, however many rules allow the
    // command.
    if (!matching(denied_, command, caller).empty()) return std::nullopt;
    auto rules = matching(allowed_, command, caller);
    // An unknown command and a known one whose rules do not fit the caller give the same empty
    // answer, so a returned list holds at least one rule.
    if (rules.empty()) return std::nullopt;
    return rules;
}

// Lists the keys of allowed_ in the map's sorted order. Neither the caller nor denied_ is
// consulted, so a listed command can still be refused by check.
std::vector<std::string> CapabilityData::allowed_commands() const {
    std::vector<std::string> commands;
    for (const auto& [command, rules] : allowed_) commands.push_back(command);
    return commands;
}

bool CapabilityData::fs_scope_admits(const std::filesystem::path& resolved, const std::filesystem::path& home) const {
    // The scope test compares path components as written, so a path with "." or ".." steps is
    // refused before it: "/home/u/../v" normalises to "/home/v" and differs from its input.
    if (!resolved.is_absolute() || resolved.lexically_normal() != resolved) return false;
    const auto admitted_by = [&](const std::vector<std::string>& entries) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const std::string& entry) { return scope_entry_admits(entry, resolved, home); });
    };
    // A path needs at least one allowing entry and no denying one; with an empty allow list
    // nothing is admitted.
    return admitted_by(fs_allow_) && !admitted_by(fs_deny_);
}

CapabilityData make_capability_data() {
    // Each command shares this rule: local context and the label pattern "main". The empty list
    // matches no label, so the decision rests on the other one.
    const CapabilityRule main_window_local_pages{ExecutionContext::Local, {"main"}, {}};
    std::map<std::string, std::vector<CapabilityRule>, std::less<>> allowed;
    for (const auto& [plugin, commands] : granted()) {
        for (const auto command : commands) {
            // Keys have the form "plugin:fs|read_file", and check expects the command spelled in
            // the same way. Assigning makes a command listed twice for one plug-in end up with a
            // single rule.
            allowed["plugin:" + std::string(plugin) + "|" + std::string(command)] = {main_window_local_pages};
        }
    }
    // There are no denials of commands or paths here. Each of the two scope entries covers what
    // the other leaves out, the home directory itself and everything below it; repeating them does
    // not change the result, as one match suffices.
    return CapabilityData{std::move(allowed), {}, {"$HOME", "$HOME/**", "$HOME", "$HOME/**"}, {}};
}

std::string command_not_allowed_message(std::string_view command) {
    return "command " + std::string(command) + " not allowed by the capability set";
}

}  // namespace app_context
