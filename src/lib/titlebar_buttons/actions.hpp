#pragma once
// Between the title-bar buttons and the page: clicks become the event "titlebar-action", and
// the page's navigation state enables the back and forward buttons.

#include <string_view>

#include "lib/titlebar_buttons/module_state.hpp"
#include "platform/titlebar.hpp"
#include "shell/engine/app_handle.hpp"

namespace titlebar_buttons {

inline constexpr std::string_view log_target = "app_lib::titlebar_buttons";
inline constexpr std::string_view action_event = "titlebar-action";

// Emits "titlebar-action" with the payload through APP; nothing while APP is empty. A failed
// emission is logged and dropped.
void emit(const ModuleState& state, std::string_view payload);

// White, at 0.6 alpha when enabled and 0.25 when disabled.
platform::titlebar::Colour nav_tint(bool enabled);

// The navigation state on its way to the main thread; the buttons as read when it was made.
struct NavEnabled {
    platform::titlebar::Button* back;
    platform::titlebar::Button* forward;
    bool back_enabled;
    bool forward_enabled;
};

void apply_nav_enabled(const NavEnabled& state);

// From any thread: posts the state to the main thread through `app`; nothing when neither
// button exists yet. A refused task is dropped.
void set_nav_enabled(const ModuleState& state, const shell::AppHandle& app, bool back, bool forward);

}  // namespace titlebar_buttons
