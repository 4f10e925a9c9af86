// The command authority: exactly the granted plug-in commands, for `main` and local pages only.

#include <gtest/gtest.h>

#include <map>

#include "context/capabilities.hpp"

namespace {

using app_context::CommandCaller;
using app_context::ExecutionContext;

const app_context::CapabilityData& authority() {
    // Built on first use and then shared by the tests, which only read it.
    static const auto data = app_context::make_capability_data();
    return data;
}

bool admitted(std::string_view command, std::string_view window = "main",
              ExecutionContext context = ExecutionContext::Local) {
    // The one window name given fills both leading fields of the caller.
    return authority().check(command, CommandCaller{window, window, context}).has_value();
}

TEST(Capabilities, GrantsExactlyTheAllowedSetPerPlugin) {
    std::map<std::string, int> per_plugin;
    for (const auto& command : authority().allowed_commands()) {
        ASSERT_TRUE(command.starts_with("plugin:")) << command;
        // Takes the name between the prefix and the bar: in plugin:window|show the bar is at 13,
        // so 13 - 7 gives the 6 characters of window.
        per_plugin[command.substr(7, command.find('|') - 7)]++;
    }
    const std::map<std::string, int> expected = {
        {"app", 8},    {"event", 4},      {"image", 5},  {"menu", 22},      {"path", 8},    {"resources", 1},
        {"tray", 12},  {"webview", 4},    {"window", 33}, {"deep-link", 1}, {"dialog", 3},  {"fs", 17},
        {"log", 1},    {"notification", 16}, {"process", 2}, {"shell", 1},  {"store", 14},  {"updater", 4},
    };
    EXPECT_EQ(per_plugin, expected);
    // 156 is the sum of the counts above, so both must be changed together when a command is
    // granted or withdrawn.
    EXPECT_EQ(authority().allowed_commands().size(), 156U);
}

TEST(Capabilities, AdmitsAndRefusesByCommand) {
    for (const char* command : {"plugin:window|show", "plugin:window|unminimize", "plugin:window|set_focus",
                                "plugin:store|get", "plugin:fs|read_file", "plugin:updater|download_and_install"}) {
        EXPECT_TRUE(admitted(command)) << command;
    }
    // A granted plug-in does not admit its other commands: window|show passes and window|close
    // does not. The match is exact, so a different case or a trailing space is refused.
    for (const char* command : {"plugin:window|close", "plugin:window|set_title", "plugin:fs|read_text_file",
                                "plugin:window-state|filename", "plugin:window-state|restore_state",
                                "plugin:window-state|save_window_state", "plugin:window|SHOW", "plugin:store|get "}) {
        EXPECT_FALSE(admitted(command)) << command;
    }
}

TEST(Capabilities, OnlyTheMainWindowAndLocalPages) {
    EXPECT_FALSE(admitted("plugin:window|show", "settings"));
    // Window names are compared whole; main2 merely starts with main.
    EXPECT_FALSE(admitted("plugin:window|show", "main2"));
    EXPECT_FALSE(admitted("plugin:window|show", "main", ExecutionContext::Remote));
}

TEST(Capabilities, FileScopeIsTheHomeDirectoryAndBelow) {
    const std::filesystem::path home = "/home/ana";
    struct Case {
        const char* path;
        bool admitted;
    };
    // Whole path components count, so /home/anabel is outside /home/ana although the strings share
    // a prefix. The home directory itself is inside, its parent is not, and a relative path is
    // refused.
    const Case cases[] = {
        {"/home/ana", true},
        {"/home/ana/Downloads/file.pdf", true},
        {"/home/ana/.config/oxel", true},
        {"/home/anabel/file", false},
        {"/home", false},
        {"/etc/passwd", false},
        {"/home/ana/../bob/file", false},  // unresolved paths are refused
        {"home/ana/file", false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(authority().fs_scope_admits(path, home), expected) << path;
    }
}

}  // namespace
