#include "shell/engine/command.hpp"

namespace shell {

void Responder::resolve(const nlohmann::json& value) { sink_->answer(value.dump(), {}); }
void Responder::reject(const std::string& message) { sink_->answer(std::nullopt, message); }

std::string command_not_found_message(std::string_view name) { return "command " + std::string(name) + " not found"; }

}  // namespace shell
