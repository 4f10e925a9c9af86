/*
 * Takes log records from the page and writes them to the program's log. A record is first read and
 * checked by page_log_record and then handed to base::logging by log_from_page, so a bad argument
 * throws before anything is written. The log file is opened in the plug-in's setup; when that
 * throws, setup reports it on stderr and returns normally.
 */
#include "shell/plugins/logging_plugin.hpp"

#include <array>
#include <cstdio>

#include "context/app_context.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin_args.hpp"

namespace shell {

namespace {

// Ordered by the page's numbers: level 1 is index 0 (Trace), level 5 is index 4 (Error). The size
// is also the upper bound that page_log_record accepts.
constexpr std::array page_levels{base::logging::Level::Trace, base::logging::Level::Debug, base::logging::Level::Info,
                                 base::logging::Level::Warn, base::logging::Level::Error};

std::string one_line(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because a UTF-8 byte such as 0xc3 would be negative as a signed char and pass
        // the `< 0x20` test.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char code[7];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

nlohmann::json log_from_page(CommandCall& call, const CommandArgs&) {
    const auto record = page_log_record(call);
    base::logging::log(record.level, record.target, record.message);
    return nullptr;
}

}  // namespace

PageLogRecord page_log_record(const CommandCall& call) {
    const CommandArgs args{call.name, call.args};
    const auto level = PluginArgs{call}.integer("level", 1, static_cast<std::int64_t>(page_levels.size()));
    const auto message = args.string("message");
    const auto location = args.optional_string("location");
    std::string target{page_log_target};
    if (location && !location->empty()) target += ":" + one_line(*location);
    return {page_levels[static_cast<std::size_t>(level - 1)], std::move(target), one_line(message)};
}

Plugin logging_plugin() {
    Plugin plugin;
    plugin.name = "log";
    plugin.setup = [](AppHandle app, const nlohmann::json&) {
        const auto& identifier = app.context().config.identity.identifier;
        try {
            base::logging::init(base::logging::default_log_file(identifier));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the log file cannot be opened: %s\n", error.what());
        }
    };
    plugin.commands = {{"log", log_from_page}};
    return plugin;
}

}  // namespace shell
