/*
 * Makes a plug-in whose setup opens the default log file for the app's configured identifier.
 */
#include "shell/logging_plugin.hpp"

#include <cstdio>

#include "context/app_context.hpp"
#include "shell/logging.hpp"

namespace shell {

Plugin logging_plugin() {
    Plugin plugin;
    plugin.name = "log";
    plugin.setup = [](AppHandle app, const nlohmann::json&) {
        const auto& identifier = app.context().config.identity.identifier;
        try {
            logging::init(logging::default_log_file(identifier));
        } catch (const std::exception& error) {
            // Setup reports the failure on stderr and returns normally, so an unwritable log does
            // not throw into the caller.
            std::fprintf(stderr, "the log file cannot be opened: %s\n", error.what());
        }
    };
    return plugin;
}

}  // namespace shell
