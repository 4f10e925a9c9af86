#pragma once
// The one table every command is registered in: the program's page commands and the plug-ins'
// "plugin:NAME|COMMAND". An entry reads its arguments and does its work, on the main thread or
// on a worker; whatever it throws becomes the call's rejection.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/status.hpp"
#include "shell/engine/command.hpp"
#include "shell/engine/command_args.hpp"

namespace app_context {
class CapabilityData;
}

namespace shell {

class WorkerPool;

// A command that cannot do what it was asked; the page's call rejects with the text.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Runs { on_main_thread, on_worker };

struct Command {
    std::string name;
    // Reads the arguments and does the work. The value answers the call; nothing means the
    // work answers later through the call's responder.
    std::function<std::optional<nlohmann::json>(CommandCall&, const CommandArgs&)> run;
    Runs runs = Runs::on_main_thread;
};

class CommandTable {
public:
    // Refuses a name that is already in the table.
    base::Status add(Command command);
    // Each command under `prefix` + its name.
    base::Status add_all(std::string_view prefix, const std::vector<Command>& commands);
    const Command* find(std::string_view name) const;

private:
    std::map<std::string, Command, std::less<>> commands_;
};

// Runs the command on the calling thread and answers the call with its value, or rejects it
// with the text of whatever it threw.
void answer_call(const Command& command, CommandCall& call) noexcept;

// "plugin:NAME|COMMAND"; the capability set decides whether the page may call it.
bool is_plugin_command(std::string_view name);

// Answers a page's call from the table: a plug-in command the capability set does not grant and
// an unknown name are rejected; the others run where their entry says. Main thread.
void route_call(const CommandTable& table, const app_context::CapabilityData& capabilities, WorkerPool& workers,
                CommandCall call);

}  // namespace shell
