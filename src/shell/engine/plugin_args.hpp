#pragma once
// Arguments the plug-ins read besides those of CommandArgs: integers, whole numbers, optional
// members, objects, lists and nested option objects. Failures are the shell's argument error,
// worded like CommandArgs'.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/engine/command.hpp"

namespace shell {

class PluginArgs {
public:
    // `args` must outlive the reader.
    PluginArgs(std::string_view command, const nlohmann::json& args) : PluginArgs(command, "", args) {}
    explicit PluginArgs(const CommandCall& call) : PluginArgs(call.name, call.args) {}

    // An integer from low to high (a JSON number with no fraction); null is a wrong type.
    std::int64_t integer(std::string_view key, std::int64_t low, std::int64_t high) const;
    // Missing or null counts as absent.
    std::optional<std::int64_t> optional_integer(std::string_view key, std::int64_t low, std::int64_t high) const;
    // Required members of that type; null is a wrong type.
    const nlohmann::json& object(std::string_view key) const;
    const nlohmann::json& array(std::string_view key) const;
    // A non-negative integer no larger than 2^53.
    std::uint64_t whole_number(std::string_view key) const;
    std::optional<std::uint64_t> optional_whole_number(std::string_view key) const;
    std::optional<bool> optional_boolean(std::string_view key) const;
    std::optional<std::string> optional_string(std::string_view key) const;
    // Any JSON value; a missing key is an error, null is a value.
    const nlohmann::json& value(std::string_view key) const;
    // Any JSON value; null when missing.
    const nlohmann::json& value_or_null(std::string_view key) const;
    // A nested object of options read the same way (keys named "options.KEY" in errors);
    // absent or null reads as empty.
    PluginArgs options(std::string_view key) const;

    [[noreturn]] void fail(std::string_view key, std::string_view reason) const;

private:
    PluginArgs(std::string_view command, std::string prefix, const nlohmann::json& args)
        : command_(command), prefix_(std::move(prefix)), args_(args) {}
    const nlohmann::json* find(std::string_view key) const;  // null when missing or null
    const nlohmann::json& required(std::string_view key, std::string_view expected) const;
    std::int64_t checked_integer(std::string_view key, const nlohmann::json& value, std::int64_t low,
                                 std::int64_t high) const;

    std::string_view command_;
    std::string prefix_;
    const nlohmann::json& args_;
};

}  // namespace shell
