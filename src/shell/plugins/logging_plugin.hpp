#pragma once
// The logging plug-in: opens the one log file when the shell sets it up, and takes the page's
// records through "plugin:log|log" into the same file.

#include <string>

#include "base/logging.hpp"
#include "shell/engine/plugin.hpp"

namespace shell {

Plugin logging_plugin();

// The web view's target, "webview", and "webview:" + the location when the page names one.
inline constexpr std::string_view page_log_target = "webview";

struct PageLogRecord {
    base::logging::Level level;
    std::string target;
    std::string message;
};

// Reads the arguments of "plugin:log|log": `level` 1 (trace) to 5 (error), `message` and the
// optional `location`. Control characters are written escaped ("\n"), so that a record is
// always one line. Throws ArgumentError.
PageLogRecord page_log_record(const CommandCall& call);

}  // namespace shell
