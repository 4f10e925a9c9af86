/*
 * Registers commands by full name and carries a page's call to its entry. `route_call` first
 * checks plug-in names against the capability set, then looks the name up and runs `answer_call`
 * on this thread or on a worker. `answer_call` turns the command's value or its exception into the
 * answer.
 */
#include "shell/engine/command_table.hpp"

#include "context/capabilities.hpp"
#include "shell/engine/asset_origin.hpp"
#include "shell/engine/runtime.hpp"

namespace shell {

base::Status CommandTable::add(Command command) {
    // The key needs its own copy because the command is moved into the entry. When the name is
    // taken, try_emplace moves nothing, so the failure text can still read it.
    auto name = command.name;
    if (!commands_.try_emplace(std::move(name), std::move(command)).second) {
        return base::Status::failure("the command " + command.name + " is registered twice");
    }
    return base::Status::success();
}

base::Status CommandTable::add_all(std::string_view prefix, const std::vector<Command>& commands) {
    for (auto command : commands) {
        command.name.insert(0, prefix);
        // Stops at the first refusal; commands added before it stay in the table.
        if (auto status = add(std::move(command)); !status.ok()) return status;
    }
    return base::Status::success();
}

const Command* CommandTable::find(std::string_view name) const {
    const auto entry = commands_.find(name);
    return entry != commands_.end() ? &entry->second : nullptr;
}

void answer_call(const Command& command, CommandCall& call) noexcept {
    try {
        // `resolve` is inside the try as well: a string that is not UTF-8 throws before the sink
        // is called, so the rejection is still the only answer.
        if (auto value = command.run(call, CommandArgs{call.name, call.args})) call.responder.resolve(std::move(*value));
    } catch (const std::exception& error) {
        call.responder.reject(error.what());
    } catch (...) {
        call.responder.reject("command " + call.name + " failed");
    }
}

bool is_plugin_command(std::string_view name) {
    return name.starts_with("plugin:") && name.find('|') != std::string_view::npos;
}

void route_call(const CommandTable& table, const app_context::CapabilityData& capabilities, WorkerPool& workers,
                CommandCall call) {
    if (is_plugin_command(call.name)) {
        const app_context::CommandCaller caller{
            call.window_label, call.window_label,
            is_asset_page(call.page_url) ? app_context::ExecutionContext::Local : app_context::ExecutionContext::Remote};
        if (!capabilities.check(call.name, caller)) {
            call.responder.reject(app_context::command_not_allowed_message(call.name));
            return;
        }
    }
    const Command* command = table.find(call.name);
    if (command == nullptr) {
        call.responder.reject(command_not_found_message(call.name));
    } else if (command->runs == Runs::on_worker) {
        // The worker gets its own copy of the entry and takes over the call, so it needs nothing
        // from this stack frame.
        workers.spawn([command = *command, call = std::move(call)]() mutable { answer_call(command, call); });
    } else {
        answer_call(*command, call);
    }
}

}  // namespace shell
