#pragma once
// The "window-state" plug-in: every window gets its saved state back when it is created, and
// the state of all of them is written to ".window-state.json" in the application configuration
// directory when the application exits. It has no page command.
//
// A saved visible window is shown; a window saved hidden (closed to the tray) starts as its
// configuration says, so that the program never starts with no window on screen. A saved
// position is used only while some monitor still shows part of the window.

#include "shell/engine/plugin.hpp"

namespace shell {

Plugin window_state_plugin();

}  // namespace shell
