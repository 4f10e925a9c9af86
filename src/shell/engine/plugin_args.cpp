/*
 * Reads a plug-in command's JSON arguments, including nested option objects, and throws
 * ArgumentError for what does not fit. Optional readers start from `find`, which treats missing
 * and null alike, and mandatory ones mostly from `required`, which reports the two differently.
 * `options` returns another reader for a nested object with a longer prefix, so an error deep
 * inside still names the full path.
 */
#include "shell/engine/plugin_args.hpp"

#include <cmath>

#include "shell/engine/command_args.hpp"

namespace shell {

namespace {

// Up to here a double holds every whole number exactly; 2^53 + 1 would already round to 2^53.
constexpr double largest_whole_number = 9007199254740992.0;  // 2^53

// Static, because callers receive references that must outlive this function; `null_value` does
// the same.
const nlohmann::json& empty_object() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

const nlohmann::json& null_value() {
    static const nlohmann::json null = nullptr;
    return null;
}

}  // namespace

// The prefix gives the path: key "b" read through `options("a")` is reported as `a.b`.
void PluginArgs::fail(std::string_view key, std::string_view reason) const {
    throw ArgumentError("invalid argument `" + prefix_ + std::string(key) + "` for command `" + std::string(command_) +
                        "`: " + std::string(reason));
}

const nlohmann::json* PluginArgs::find(std::string_view key) const {
    if (!args_.is_object()) return nullptr;
    const auto member = args_.find(key);
    if (member == args_.end() || member->is_null()) return nullptr;
    return &*member;
}

const nlohmann::json& PluginArgs::required(std::string_view key, std::string_view expected) const {
    const auto& member = value(key);
    // A missing key has already failed in `value`, so only an explicit null gets here.
    if (member.is_null()) fail(key, "expected " + std::string(expected) + ", got null");
    return member;
}

std::int64_t PluginArgs::checked_integer(std::string_view key, const nlohmann::json& value, std::int64_t low,
                                         std::int64_t high) const {
    const auto expected = "expected an integer from " + std::to_string(low) + " to " + std::to_string(high);
    if (!value.is_number()) fail(key, expected);
    const double number = value.get<double>();
    // A float with a whole value passes: with limits 0 to 10, 5.0 is accepted as 5, while 5.5
    // fails because its floor is 5, and 11 fails the upper limit.
    if (std::floor(number) != number || number < static_cast<double>(low) || number > static_cast<double>(high)) {
        fail(key, expected);
    }
    // A stored integer is read as it is, since the detour through double would round large values.
    return value.is_number_float() ? static_cast<std::int64_t>(number) : value.get<std::int64_t>();
}

std::int64_t PluginArgs::integer(std::string_view key, std::int64_t low, std::int64_t high) const {
    return checked_integer(key, required(key, "an integer"), low, high);
}

std::optional<std::int64_t> PluginArgs::optional_integer(std::string_view key, std::int64_t low,
                                                         std::int64_t high) const {
    const auto* member = find(key);
    if (member == nullptr) return std::nullopt;
    return checked_integer(key, *member, low, high);
}

const nlohmann::json& PluginArgs::object(std::string_view key) const {
    const auto& member = required(key, "an object");
    if (!member.is_object()) fail(key, "expected an object");
    return member;
}

const nlohmann::json& PluginArgs::array(std::string_view key) const {
    const auto& member = required(key, "a list");
    if (!member.is_array()) fail(key, "expected a list");
    return member;
}

std::uint64_t PluginArgs::whole_number(std::string_view key) const {
    const auto number = optional_whole_number(key);
    // Built on the optional reader, so a null is reported as a missing key here, unlike in
    // `integer`.
    if (!number) fail(key, "command " + std::string(command_) + " missing required key " + prefix_ + std::string(key));
    return *number;
}

std::optional<std::uint64_t> PluginArgs::optional_whole_number(std::string_view key) const {
    const auto* member = find(key);
    if (member == nullptr) return std::nullopt;
    // Compared as an integer, because 9007199254740993 turned into a double would round to 2^53
    // and pass.
    if (member->is_number_unsigned()) {
        const auto number = member->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(largest_whole_number)) return number;
    } else if (member->is_number()) {
        const auto number = member->get<double>();
        // Takes signed integers and floats: 3.0 gives 3, while -1 and 2.5 fall through to the
        // failure below.
        if (number >= 0 && number <= largest_whole_number && std::floor(number) == number) {
            return static_cast<std::uint64_t>(number);
        }
    }
    // Reached by numbers out of range as well as by values that are no numbers.
    fail(key, "expected a whole number from 0 to 2^53");
}

std::optional<bool> PluginArgs::optional_boolean(std::string_view key) const {
    const auto* member = find(key);
    if (member == nullptr) return std::nullopt;
    if (!member->is_boolean()) fail(key, "expected a boolean");
    return member->get<bool>();
}

std::optional<std::string> PluginArgs::optional_string(std::string_view key) const {
    const auto* member = find(key);
    if (member == nullptr) return std::nullopt;
    if (!member->is_string()) fail(key, "expected a string");
    return member->get<std::string>();
}

// Only a missing key fails; a null is handed back, and the caller decides what it means.
const nlohmann::json& PluginArgs::value(std::string_view key) const {
    const auto member = args_.is_object() ? args_.find(key) : args_.end();
    if (member == args_.end()) {
        fail(key, "command " + std::string(command_) + " missing required key " + prefix_ + std::string(key));
    }
    return *member;
}

const nlohmann::json& PluginArgs::value_or_null(std::string_view key) const {
    const auto* member = find(key);
    return member != nullptr ? *member : null_value();
}

PluginArgs PluginArgs::options(std::string_view key) const {
    const auto* member = find(key);
    // Absent options read like an empty object: optional keys inside are absent, and a mandatory
    // one fails under its full dotted name.
    if (member == nullptr) return PluginArgs{command_, prefix_ + std::string(key) + ".", empty_object()};
    if (!member->is_object()) fail(key, "expected an object");
    return PluginArgs{command_, prefix_ + std::string(key) + ".", *member};
}

}  // namespace shell
