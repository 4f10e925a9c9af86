/*
 * Looks a command up by name in a plug-in's table, runs the first match on the spot and settles
 * the call's responder with its value or error text.
 */
#include "shell/engine/plugin_commands.hpp"

namespace shell {

bool answer_plugin_command(std::span<const PluginCommand> table, CommandCall& call, std::string_view command) {
    for (const auto& entry : table) {
        if (entry.name != command) continue;
        try {
            call.responder.resolve(entry.run(call, CommandArgs{call.name, call.args}));
        } catch (const ArgumentError& error) {
            call.responder.reject(error.what());
        } catch (const CommandFailure& error) {
            call.responder.reject(error.what());
        }
        // Also true after a rejection, since the call has been answered.
        return true;
    }
    return false;
}

}  // namespace shell
