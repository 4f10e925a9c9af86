#pragma once
// What the program does with window, run and tray events.

#include "platform/tray.hpp"
#include "shell/engine/builder.hpp"

namespace app_lib {

// Un-minimises, shows and focuses the window `main`, on the main thread; failures are ignored.
// Callable from any thread.
void show_main_window(const shell::AppHandle& app);

// "show" shows the window `main`; "quit" ends the program with status 0.
void handle_tray_menu_event(shell::AppHandle app, const platform::MenuEvent& event);

// The release of a left click shows the window `main`; every other event does nothing.
void handle_tray_icon_event(const shell::AppHandle& app, const platform::TrayIconEvent& event);

// A close request hides the window instead: the process and the page keep running.
void handle_window_event(shell::AppHandle app, shell::WindowEvent& event);

// Reopen shows and focuses the window `main` (without un-minimising it).
void handle_run_event(shell::AppHandle app, shell::RunEvent event);

}  // namespace app_lib
