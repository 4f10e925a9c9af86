/*
 * Reads one command's JSON arguments by key, checks their type and throws ArgumentError when they
 * do not fit. The mandatory readers go through `required`, which settles presence and null first,
 * so each of them only has to test the type.
 */
#include "shell/engine/command_args.hpp"

namespace shell {

// The reason follows the key and the command, as in: invalid argument `path` for command `open`:
// expected a string.
void CommandArgs::fail(std::string_view key, std::string_view reason) const {
    throw ArgumentError("invalid argument `" + std::string(key) + "` for command `" + std::string(command_) +
                        "`: " + std::string(reason));
}

const nlohmann::json& CommandArgs::required(std::string_view key, std::string_view expected) const {
    const auto member = args_.is_object() ? args_.find(key) : args_.end();
    // Arguments that are no object at all count as a missing key, so the lookup is never used on
    // them.
    if (!args_.is_object() || member == args_.end()) {
        fail(key, "command " + std::string(command_) + " missing required key " + std::string(key));
    }
    // Null is refused here, while `optional_string` takes it as absent.
    if (member->is_null()) fail(key, "expected " + std::string(expected) + ", got null");
    return *member;
}

const std::string& CommandArgs::string(std::string_view key) const {
    const auto& value = required(key, "a string");
    if (!value.is_string()) fail(key, "expected a string");
    return value.get_ref<const std::string&>();
}

double CommandArgs::number(std::string_view key) const {
    const auto& value = required(key, "a number");
    if (!value.is_number()) fail(key, "expected a number");
    return value.get<double>();
}

bool CommandArgs::boolean(std::string_view key) const {
    const auto& value = required(key, "a boolean");
    if (!value.is_boolean()) fail(key, "expected a boolean");
    return value.get<bool>();
}

std::vector<std::string> CommandArgs::strings(std::string_view key) const {
    const auto& value = required(key, "a list of strings");
    if (!value.is_array()) fail(key, "expected a list of strings");
    std::vector<std::string> result;
    result.reserve(value.size());
    for (const auto& item : value) {
        // One item of another type refuses the whole list; an empty list is accepted and gives an
        // empty vector.
        if (!item.is_string()) fail(key, "expected a list of strings");
        result.push_back(item.get<std::string>());
    }
    return result;
}

std::optional<std::string> CommandArgs::optional_string(std::string_view key) const {
    if (!args_.is_object()) return std::nullopt;
    const auto member = args_.find(key);
    if (member == args_.end() || member->is_null()) return std::nullopt;
    if (!member->is_string()) fail(key, "expected a string");
    return member->get<std::string>();
}

}  // namespace shell
