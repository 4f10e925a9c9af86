/*
 * Reads typed members out of a command's JSON arguments and throws ArgumentError, through fail,
 * when one is missing or has the wrong type. Most readers start at find, which folds a missing key
 * and null into one null pointer; value() looks the key up itself because there null counts as a
 * value. options() returns a further reader over a nested object with a longer key prefix. Readers
 * refer to the JSON and do not copy it.
 */
#include "shell/plugin_args.hpp"

#include <cmath>

#include "shell/command_args.hpp"

namespace shell {

namespace {

// Up to this bound a double holds every whole number exactly; beyond it neighbouring integers
// start to merge.
constexpr double largest_whole_number = 9007199254740992.0;  // 2^53

// Static because the PluginArgs built on it keeps a reference that outlives the call.
const nlohmann::json& empty_object() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

const nlohmann::json& null_value() {
    static const nlohmann::json null = nullptr;
    return null;
}

}  // namespace

// The prefix gives the full path: key max read through options("retry") is reported as retry.max.
void PluginArgs::fail(std::string_view key, std::string_view reason) const {
    throw ArgumentError("invalid argument `" + prefix_ + std::string(key) + "` for command `" + std::string(command_) +
                        "`: " + std::string(reason));
}

// Arguments that are not an object read as having no members, so optional readers return nothing
// rather than fail.
const nlohmann::json* PluginArgs::find(std::string_view key) const {
    if (!args_.is_object()) return nullptr;
    const auto member = args_.find(key);
    if (member == args_.end() || member->is_null()) return nullptr;
    return &*member;
}

// A null member is reported as missing too, since find does not tell them apart.
std::uint64_t PluginArgs::whole_number(std::string_view key) const {
    const auto number = optional_whole_number(key);
    if (!number) fail(key, "command " + std::string(command_) + " missing required key " + prefix_ + std::string(key));
    return *number;
}

std::optional<std::uint64_t> PluginArgs::optional_whole_number(std::string_view key) const {
    const auto* member = find(key);
    if (member == nullptr) return std::nullopt;
    // Unsigned integers are compared as integers, because a conversion to double could round 2^53
    // + 1 down to the limit and let it pass.
    if (member->is_number_unsigned()) {
        const auto number = member->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(largest_whole_number)) return number;
    } else if (member->is_number()) {
        const auto number = member->get<double>();
        // Accepts 3.0 as 3 and turns away 2.5 and -1, which fall through to the failure below.
        if (number >= 0 && number <= largest_whole_number && std::floor(number) == number) {
            return static_cast<std::uint64_t>(number);
        }
    }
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

const nlohmann::json& PluginArgs::value(std::string_view key) const {
    // Arguments that are not an object give end(), so they take the same missing-key path.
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

// Prefixes add up with nesting: options("a").options("b") names its keys a.b.KEY. The nested
// reader points into the same JSON, so the original arguments must outlive it as well.
PluginArgs PluginArgs::options(std::string_view key) const {
    const auto* member = find(key);
    if (member == nullptr) return PluginArgs{command_, prefix_ + std::string(key) + ".", empty_object()};
    if (!member->is_object()) fail(key, "expected an object");
    return PluginArgs{command_, prefix_ + std::string(key) + ".", *member};
}

}  // namespace shell
