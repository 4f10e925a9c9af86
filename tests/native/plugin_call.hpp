#pragma once
// Calling a shell plug-in's command as the bridge would, and waiting for its answer.

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "context/app_context.hpp"
#include "shell/engine/app_core.hpp"
#include "shell/engine/command.hpp"
#include "shell/engine/plugin.hpp"

namespace plugin_test {

struct Answer {
    std::optional<nlohmann::json> value;  // none when the call was rejected
    std::string error;

    bool operator==(const Answer&) const = default;
};

inline Answer resolved(nlohmann::json value) { return {std::move(value), {}}; }

class PromisedSink final : public shell::ReplySink {
public:
    std::future<Answer> future() { return promise_.get_future(); }
    void answer(std::optional<std::string> json, std::string error) override {
        promise_.set_value({json ? std::optional(nlohmann::json::parse(*json)) : std::nullopt, std::move(error)});
    }

private:
    std::promise<Answer> promise_;
};

// One application core for the whole test program, never destroyed: answers may come from a
// worker after a test ended.
inline std::shared_ptr<shell::detail::AppCore> shared_core() {
    static const auto* core = new std::shared_ptr<shell::detail::AppCore>(std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()})));
    return *core;
}

// The plug-in's answer to "plugin:NAME|COMMAND" from the window `main`; `handled` false means
// the plug-in has no such command.
inline std::future<Answer> call_later(shell::Plugin& plugin, const std::string& command, nlohmann::json args,
                                      std::shared_ptr<shell::detail::AppCore> core = shared_core(),
                                      bool* handled = nullptr) {
    auto sink = std::make_shared<PromisedSink>();
    auto answer = sink->future();
    shell::CommandCall call{"plugin:" + plugin.name + "|" + command, std::move(args), "main",
                            "oxapp://localhost/index.html", shell::AppHandle{std::move(core)}, shell::Responder{sink}};
    const bool taken = plugin.command(call, command);
    if (handled != nullptr) *handled = taken;
    return answer;
}

// Waits up to five seconds; an unanswered call gives the error "no answer".
inline Answer call(shell::Plugin& plugin, const std::string& command, nlohmann::json args = nlohmann::json::object(),
                   std::shared_ptr<shell::detail::AppCore> core = shared_core()) {
    bool handled = false;
    auto answer = call_later(plugin, command, std::move(args), std::move(core), &handled);
    if (!handled) return {std::nullopt, "not handled"};
    if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return {std::nullopt, "no answer"};
    return answer.get();
}

}  // namespace plugin_test
