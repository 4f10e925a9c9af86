#pragma once
// What the shell's plug-ins share to answer their commands: a table of synchronous commands,
// the failure a command reports to the page, and the arguments CommandArgs does not read
// (integers, objects, optional values), with the same error texts.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/command.hpp"
#include "shell/command_args.hpp"

namespace shell {

// A command that cannot do what it was asked; the page's call rejects with the text.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PluginCommand {
    std::string_view name;
    std::function<nlohmann::json(CommandCall&, const CommandArgs&)> run;
};

// Runs the table's command of that name on the calling thread and answers its value, or the
// text of an ArgumentError or CommandFailure. False when the table has no such command.
bool answer_plugin_command(std::span<const PluginCommand> table, CommandCall& call, std::string_view command);

[[noreturn]] void throw_argument_error(const CommandCall& call, std::string_view key, std::string_view reason);

// A whole number from low to high (a JSON number with no fraction).
std::int64_t integer_argument(const CommandCall& call, std::string_view key, std::int64_t low, std::int64_t high);
// Missing or null counts as absent.
std::optional<std::int64_t> optional_integer_argument(const CommandCall& call, std::string_view key,
                                                      std::int64_t low, std::int64_t high);
const nlohmann::json& object_argument(const CommandCall& call, std::string_view key);
const nlohmann::json& array_argument(const CommandCall& call, std::string_view key);
// Any JSON value; missing counts as null.
const nlohmann::json& any_argument(const CommandCall& call, std::string_view key);

}  // namespace shell
