#pragma once
// A page's call over the bridge: a command name, one JSON object of arguments,
// and the responder that answers it exactly once, from any thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/engine/app_handle.hpp"

namespace shell {

// An answer on its way to the page: a string as it is (no JSON text to write and read again),
// any other value as JSON text.
struct AnswerValue {
    bool is_string = false;
    std::string text;

    // The value again.
    nlohmann::json json() const { return is_string ? nlohmann::json(text) : nlohmann::json::parse(text); }
};

// Where an answer goes: the bridge's reply to the page, or a recorder in tests.
class ReplySink {
public:
    virtual ~ReplySink() = default;
    // Exactly one of the two: the answer, or the error text.
    virtual void answer(std::optional<AnswerValue> value, std::string error) = 0;
};

class Responder {
public:
    explicit Responder(std::shared_ptr<ReplySink> sink) : sink_(std::move(sink)) {}

    // The page's promise resolves with the value. Throws when the value has no JSON form (a
    // string that is not UTF-8).
    void resolve(nlohmann::json value);
    // The page's promise rejects with the text.
    void reject(const std::string& message);

private:
    std::shared_ptr<ReplySink> sink_;
};

struct CommandCall {
    std::string name;
    nlohmann::json args;
    std::string window_label;
    std::string page_url;  // the calling page, as the web view reports it
    AppHandle app;
    Responder responder;
};

std::string command_not_found_message(std::string_view name);

}  // namespace shell
