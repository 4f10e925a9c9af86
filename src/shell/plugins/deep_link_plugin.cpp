/*
 * Picks the links of the configured schemes out of command lines, both the one the program started
 * with and those of later launches. The plug-in's setup stores the schemes in a State shared with
 * the get_current command and with handle_launch. Setup must therefore run first: until then the
 * scheme list is empty and no argument counts as a link.
 */
#include "shell/plugins/deep_link_plugin.hpp"

#include <algorithm>
#include <stdexcept>

#include "base/logging.hpp"
#include "context/url.hpp"

namespace shell {

namespace {

std::string lower_case(std::string text) {
    // Only ASCII letters change, so the result does not depend on the locale.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

bool is_link_of(const std::string& argument, const std::vector<std::string>& schemes) {
    // An argument with an embedded null character is refused before it is parsed.
    if (argument.find('\0') != std::string::npos) return false;
    try {
        const auto scheme = lower_case(app_context::parse_url(argument).scheme);
        return std::any_of(schemes.begin(), schemes.end(),
                           [&](const std::string& wanted) { return lower_case(wanted) == scheme; });
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace

std::vector<std::string> deep_links_in(const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& schemes) {
    std::vector<std::string> links;
    // Starts at 1 because the first argument is the program's own path.
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        if (is_link_of(arguments[index], schemes)) links.push_back(arguments[index]);
    }
    return links;
}

std::vector<std::string> deep_link_schemes(const nlohmann::json& settings) {
    std::vector<std::string> schemes;
    if (!settings.is_object()) return schemes;
    const auto desktop = settings.find("desktop");
    if (desktop == settings.end() || !desktop->is_object()) return schemes;
    const auto listed = desktop->find("schemes");
    if (listed == desktop->end() || !listed->is_array()) return schemes;
    for (const auto& scheme : *listed) {
        // Entries that are not strings are skipped and the others kept.
        if (scheme.is_string()) schemes.push_back(scheme.get<std::string>());
    }
    return schemes;
}

DeepLinks::DeepLinks(std::vector<std::string> startup_arguments)
    : state_(std::make_shared<State>(State{std::move(startup_arguments), {}})) {}

Plugin DeepLinks::plugin() const {
    Plugin plugin;
    plugin.name = "deep-link";
    // The lambdas hold the State by shared pointer, so they stay valid after the DeepLinks object
    // is gone, and handle_launch sees the schemes set here.
    plugin.setup = [state = state_](AppHandle, const nlohmann::json& settings) {
        state->schemes = deep_link_schemes(settings);
    };
    plugin.commands = {
        {"get_current",
         [state = state_](CommandCall&, const CommandArgs&) -> nlohmann::json {
             // Worked out anew on each call from the unchanged startup arguments, so asking twice
             // gives the same links; no links gives null, not an empty list.
             const auto links = deep_links_in(state->startup_arguments, state->schemes);
             return links.empty() ? nlohmann::json(nullptr) : nlohmann::json(links);
         }},
    };
    return plugin;
}

void DeepLinks::handle_launch(const AppHandle& app, const std::vector<std::string>& arguments) const {
    const auto links = deep_links_in(arguments, state_->schemes);
    if (links.empty()) return;
    // The links themselves are not logged: a sign-in link carries its code.
    if (auto status = app.emit(std::string(deep_link_event), links); !status.ok()) {
        base::logging::warn("shell::deep_link", "handed-over links were dropped: " + status.message());
    }
}

}  // namespace shell
