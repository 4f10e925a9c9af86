#pragma once
// Reading a command's arguments by key; a missing or mistyped one is the shell's argument error.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandArgs {
public:
    CommandArgs(std::string_view command, const nlohmann::json& args) : command_(command), args_(args) {}

    // The call's own text, valid while the call lasts.
    const std::string& string(std::string_view key) const;
    double number(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::vector<std::string> strings(std::string_view key) const;
    // Missing or null counts as absent.
    std::optional<std::string> optional_string(std::string_view key) const;

private:
    const nlohmann::json& required(std::string_view key, std::string_view expected) const;
    [[noreturn]] void fail(std::string_view key, std::string_view reason) const;

    std::string_view command_;
    const nlohmann::json& args_;
};

}  // namespace shell
