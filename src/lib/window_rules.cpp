/*
 * Keeps the main window available by hiding it on a close request and bringing it back on tray and
 * reopen events. Both tray handlers go through show_main_window, which hands the work to the main
 * thread, while the reopen path uses the window directly.
 */
#include "lib/window_rules.hpp"

#include "context/config_record.hpp"
#include "shell/engine/window.hpp"

namespace app_lib {

void show_main_window(const shell::AppHandle& app) {
    (void)app.run_on_main_thread([app] {
        // Looked up when the task runs, so a window that is missing by then is skipped.
        if (auto* window = app.get_window(app_context::main_window_label)) {
            window->unminimize();
            window->show();
            window->set_focus();
        }
    });
}

void handle_tray_menu_event(shell::AppHandle app, const platform::MenuEvent& event) {
    if (event.id == "show") show_main_window(app);
    if (event.id == "quit") app.exit(0);
}

void handle_tray_icon_event(const shell::AppHandle& app, const platform::TrayIconEvent& event) {
    // Reacting to the release alone shows the window once per click.
    if (event.kind == platform::TrayIconEventKind::Click && event.button == platform::MouseButton::Left &&
        event.button_state == platform::MouseButtonState::Up) {
        show_main_window(app);
    }
}

void handle_window_event(shell::AppHandle, shell::WindowEvent& event) {
    if (event.kind != shell::WindowEventKind::CloseRequested) return;
    event.prevent_close = true;
    event.window.hide();
}

void handle_run_event(shell::AppHandle app, shell::RunEvent event) {
    if (event != shell::RunEvent::Reopen) return;
    if (auto* window = app.get_window(app_context::main_window_label)) {
        window->show();
        window->set_focus();
    }
}

}  // namespace app_lib
