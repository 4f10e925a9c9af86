#pragma once
// What the program does with window and run events.

#include "shell/builder.hpp"

namespace app_lib {

// Un-minimises, shows and focuses the window `main`; failures are ignored.
void show_main_window(const shell::AppHandle& app);

// A close request hides the window instead: the process and the page keep running.
void handle_window_event(shell::AppHandle app, shell::WindowEvent& event);

void handle_run_event(shell::AppHandle app, shell::RunEvent event);

}  // namespace app_lib
