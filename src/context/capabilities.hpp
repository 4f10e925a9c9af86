#pragma once
// The command authority: which plug-in commands the page may call, from which window and
// which pages, and which files the file-access plug-in may touch.

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app_context {

// Local: the pages the shell serves from the asset table; remote: any other address.
enum class ExecutionContext { Local, Remote };

struct CapabilityRule {
    ExecutionContext context = ExecutionContext::Local;
    std::vector<std::string> windows;   // glob patterns on the calling window's label
    std::vector<std::string> webviews;  // glob patterns on the calling web view's label
};

struct CommandCaller {
    std::string_view window_label;
    std::string_view webview_label;
    ExecutionContext context;
};

class CapabilityData {
public:
    CapabilityData() = default;
    CapabilityData(std::map<std::string, std::vector<CapabilityRule>, std::less<>> allowed,
                   std::map<std::string, std::vector<CapabilityRule>, std::less<>> denied,
                   std::vector<std::string> fs_allow, std::vector<std::string> fs_deny);

    // The matching rules of an admitted call; nothing when the call is refused.
    std::optional<std::vector<const CapabilityRule*>> check(std::string_view command, const CommandCaller& caller) const;

    // Every allowed command address, sorted.
    std::vector<std::string> allowed_commands() const;

    // Whether a path lies inside the file-access scope. The path must be absolute and already
    // resolved (no "..", no symbolic links): the plug-in resolves it first.
    bool fs_scope_admits(const std::filesystem::path& resolved, const std::filesystem::path& home) const;

private:
    std::map<std::string, std::vector<CapabilityRule>, std::less<>> allowed_;
    std::map<std::string, std::vector<CapabilityRule>, std::less<>> denied_;
    std::vector<std::string> fs_allow_;  // "$HOME", "$HOME/**"
    std::vector<std::string> fs_deny_;
};

// What this program grants: the 156 allowed commands for the window `main` and local pages,
// and the home directory as the file scope.
CapabilityData make_capability_data();

std::string command_not_allowed_message(std::string_view command);

}  // namespace app_context
