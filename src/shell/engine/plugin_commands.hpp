#pragma once
// What the shell's plug-ins share to answer their commands: a table of synchronous commands
// and the failure a command reports to the page. Arguments beyond CommandArgs' are read with
// PluginArgs.

#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/engine/command.hpp"
#include "shell/engine/command_args.hpp"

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

}  // namespace shell
