/*
 * Turns a command's outcome into one answer on the sink: a string is checked as UTF-8 and moved
 * out without quotes, other values go as their dump, and a rejection carries only its text.
 */
#include "shell/engine/command.hpp"

#include <glib.h>

namespace shell {

void Responder::resolve(nlohmann::json value) {
    if (!value.is_string()) {
        sink_->answer(AnswerValue{false, value.dump()}, {});
        return;
    }
    auto& text = value.get_ref<std::string&>();
    if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) (void)value.dump();  // throws the JSON error
    sink_->answer(AnswerValue{true, std::move(text)}, {});
}
void Responder::reject(const std::string& message) { sink_->answer(std::nullopt, message); }

std::string command_not_found_message(std::string_view name) { return "command " + std::string(name) + " not found"; }

}  // namespace shell
