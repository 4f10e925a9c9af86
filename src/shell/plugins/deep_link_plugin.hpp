#pragma once
// The "deep-link" plug-in: links of the configured URL schemes ("oxel") that the program was
// started with, answered by "plugin:deep-link|get_current", and links that a later launch hands
// over, emitted to the page as "deep-link://new-url" with the list of links as payload.
// The desktop entry declares the program as the schemes' handler, so the desktop starts it
// with the link as an argument; a running instance gets it through the single-instance
// hand-over. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "shell/engine/app_handle.hpp"
#include "shell/engine/plugin.hpp"

namespace shell {

inline constexpr std::string_view deep_link_event = "deep-link://new-url";

// The arguments after the program's path that are absolute URLs of one of the schemes
// (compared without regard to case), in their order and as given.
std::vector<std::string> deep_links_in(const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& schemes);

// The schemes of the plug-in's settings: {"desktop": {"schemes": [...]}}; none when malformed.
std::vector<std::string> deep_link_schemes(const nlohmann::json& settings);

class DeepLinks {
public:
    // The command line the program was started with, its own path first.
    explicit DeepLinks(std::vector<std::string> startup_arguments);

    Plugin plugin() const;

    // A later launch's arguments (its path first): emits its links, when it has any.
    void handle_launch(const AppHandle& app, const std::vector<std::string>& arguments) const;

private:
    struct State {
        std::vector<std::string> startup_arguments;
        std::vector<std::string> schemes;  // from the settings, when the plug-in is set up
    };
    std::shared_ptr<State> state_;
};

}  // namespace shell
