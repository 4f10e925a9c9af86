#pragma once
// The title-bar module's process-wide state: written once, on the main thread, by set-up;
// read from any thread without a lock.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/set_once.hpp"
#include "base/status.hpp"
#include "platform/titlebar.hpp"
#include "shell/engine/app_handle.hpp"

namespace titlebar_buttons {

// Window-button origins in the order close, minimise, zoom.
using WindowButtonOrigins = std::array<platform::titlebar::Point, 3>;

using EventEmitter =
    std::function<base::Status(const shell::AppHandle&, const std::string& event, const nlohmann::json& payload)>;

struct ModuleState {
    base::SetOnce<shell::AppHandle> APP;
    // None of the pointers owns its object: the window and the buttons last as long as the process.
    std::atomic<platform::titlebar::Window*> NS_WINDOW{nullptr};
    std::atomic<platform::titlebar::Button*> BACK_BTN{nullptr};
    std::atomic<platform::titlebar::Button*> FWD_BTN{nullptr};
    // Where the window buttons stood before the first inset.
    base::SetOnce<WindowButtonOrigins> DEFAULTS;
    // How events reach the page; tests record them instead.
    EventEmitter emit_event = [](const shell::AppHandle& app, const std::string& event, const nlohmann::json& payload) {
        return app.emit(event, payload);
    };
};

// The one state of the process.
ModuleState& module_state();

}  // namespace titlebar_buttons
