/*
 * Looks up a synchronous command by name, runs it and settles the call with its value or its
 * failure text, and gives command bodies checked access to their JSON arguments. The readers share
 * one path: member finds the key, required turns a missing or null value into an ArgumentError,
 * and checked_integer tests the range. Those errors are thrown inside the running command and
 * caught by answer_plugin_command, which rejects the call with their text. A returned reference
 * points into call.args, or to a shared null for an absent any_argument, so the arguments must
 * stay unchanged while it is used.
 */
#include "shell/plugin_commands.hpp"

#include <cmath>

namespace shell {

namespace {

// A static, so that any_argument can return a reference even when the key is absent.
const nlohmann::json& null_value() {
    static const nlohmann::json null;
    return null;
}

const nlohmann::json* member(const CommandCall& call, std::string_view key) {
    if (!call.args.is_object()) return nullptr;
    const auto found = call.args.find(key);
    return found == call.args.end() ? nullptr : &*found;
}

const nlohmann::json& required(const CommandCall& call, std::string_view key, std::string_view expected) {
    const auto* value = member(call, key);
    if (value == nullptr) {
        throw_argument_error(call, key, "command " + call.name + " missing required key " + std::string(key));
    }
    if (value->is_null()) throw_argument_error(call, key, "expected " + std::string(expected) + ", got null");
    return *value;
}

std::int64_t checked_integer(const CommandCall& call, std::string_view key, const nlohmann::json& value,
                             std::int64_t low, std::int64_t high) {
    const auto expected = "an integer from " + std::to_string(low) + " to " + std::to_string(high);
    if (!value.is_number()) throw_argument_error(call, key, "expected " + expected);
    // The tests run on a double so that 3.0 passes as 3, while 3.5 fails because its floor is 3.
    const double number = value.get<double>();
    if (std::floor(number) != number || number < static_cast<double>(low) || number > static_cast<double>(high)) {
        throw_argument_error(call, key, "expected " + expected);
    }
    // Values stored as integers are read again as integers, because a double cannot hold every
    // whole number above 2^53.
    return value.is_number_float() ? static_cast<std::int64_t>(number) : value.get<std::int64_t>();
}

}  // namespace

bool answer_plugin_command(std::span<const PluginCommand> table, CommandCall& call, std::string_view command) {
    for (const auto& entry : table) {
        if (entry.name != command) continue;
        try {
            // Exceptions other than the two caught below pass through to the caller.
            call.responder.resolve(entry.run(call, CommandArgs{call.name, call.args}));
        } catch (const ArgumentError& error) {
            call.responder.reject(error.what());
        } catch (const CommandFailure& error) {
            call.responder.reject(error.what());
        }
        // True means that the name was found, also when the command was rejected.
        return true;
    }
    return false;
}

void throw_argument_error(const CommandCall& call, std::string_view key, std::string_view reason) {
    throw ArgumentError("invalid argument `" + std::string(key) + "` for command `" + call.name + "`: " +
                        std::string(reason));
}

std::int64_t integer_argument(const CommandCall& call, std::string_view key, std::int64_t low, std::int64_t high) {
    return checked_integer(call, key, required(call, key, "an integer"), low, high);
}

std::optional<std::int64_t> optional_integer_argument(const CommandCall& call, std::string_view key,
                                                      std::int64_t low, std::int64_t high) {
    const auto* value = member(call, key);
    // Null is no error here, unlike in integer_argument, but a present value of the wrong type or
    // range still is.
    if (value == nullptr || value->is_null()) return std::nullopt;
    return checked_integer(call, key, *value, low, high);
}

const nlohmann::json& object_argument(const CommandCall& call, std::string_view key) {
    const auto& value = required(call, key, "an object");
    if (!value.is_object()) throw_argument_error(call, key, "expected an object");
    return value;
}

const nlohmann::json& array_argument(const CommandCall& call, std::string_view key) {
    const auto& value = required(call, key, "a list");
    if (!value.is_array()) throw_argument_error(call, key, "expected a list");
    return value;
}

const nlohmann::json& any_argument(const CommandCall& call, std::string_view key) {
    const auto* value = member(call, key);
    return value == nullptr ? null_value() : *value;
}

}  // namespace shell
