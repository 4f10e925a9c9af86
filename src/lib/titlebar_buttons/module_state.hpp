#pragma once
// The title-bar module's process-wide state: written once, on the main thread, by set-up;
// read from any thread without a lock.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/titlebar.hpp"
#include "shell/app_handle.hpp"
#include "shell/status.hpp"

namespace titlebar_buttons {

// A cell filled at most once: the first value offered stays, later ones are dropped.
// Reading is a lock-free test of whether the cell is filled.
template <class T>
class SetOnce {
public:
    // False, and the value dropped, when the cell is already filled (or being filled).
    bool offer(T value) {
        int expected = empty;
        if (!state_.compare_exchange_strong(expected, filling, std::memory_order_acquire)) return false;
        value_.emplace(std::move(value));
        state_.store(filled, std::memory_order_release);
        return true;
    }

    // nullptr while the cell is empty.
    const T* get() const { return state_.load(std::memory_order_acquire) == filled ? &*value_ : nullptr; }

private:
    static constexpr int empty = 0;
    static constexpr int filling = 1;
    static constexpr int filled = 2;
    std::atomic<int> state_{empty};
    std::optional<T> value_;
};

// Window-button origins in the order close, minimise, zoom.
using WindowButtonOrigins = std::array<platform::titlebar::Point, 3>;

using EventEmitter =
    std::function<shell::Status(const shell::AppHandle&, const std::string& event, const nlohmann::json& payload)>;

struct ModuleState {
    SetOnce<shell::AppHandle> APP;
    // None of the pointers owns its object: the window and the buttons last as long as the process.
    std::atomic<platform::titlebar::Window*> NS_WINDOW{nullptr};
    std::atomic<platform::titlebar::Button*> BACK_BTN{nullptr};
    std::atomic<platform::titlebar::Button*> FWD_BTN{nullptr};
    // Where the window buttons stood before the first inset.
    SetOnce<WindowButtonOrigins> DEFAULTS;
    // How events reach the page; tests record them instead.
    EventEmitter emit_event = [](const shell::AppHandle& app, const std::string& event, const nlohmann::json& payload) {
        return app.emit(event, payload);
    };
};

// The one state of the process.
ModuleState& module_state();

}  // namespace titlebar_buttons
