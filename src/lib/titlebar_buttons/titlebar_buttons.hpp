#pragma once
// The main window's title-bar buttons: sidebar, back and forward, beside the window buttons.
// Their clicks reach the page as "titlebar-action"; the page's navigation state enables them.

#include "lib/titlebar_buttons/module_state.hpp"
#include "platform/titlebar.hpp"
#include "shell/engine/app_handle.hpp"

namespace shell {
class Window;
}

namespace titlebar_buttons {

// Once per process, on the main thread: keeps the handle, then puts the buttons into the
// window's title bar. A window without a title bar of ours gets none.
void setup(shell::Window& window, shell::AppHandle app);

// From any thread: enables or disables the back and forward buttons, on the main thread.
void set_nav_enabled(const shell::AppHandle& app, bool back, bool forward);

// The set-up on a given state.
void setup_with(ModuleState& state, shell::Window& window, shell::AppHandle app);

}  // namespace titlebar_buttons
