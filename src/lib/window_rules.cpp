#include "lib/window_rules.hpp"

#include "context/config_record.hpp"
#include "shell/window.hpp"

namespace app_lib {

void show_main_window(const shell::AppHandle& app) {
    if (auto* window = app.get_window(app_context::main_window_label)) {
        window->unminimize();
        window->show();
        window->set_focus();
    }
}

void handle_window_event(shell::AppHandle, shell::WindowEvent& event) {
    if (event.kind != shell::WindowEventKind::CloseRequested) return;
    event.prevent_close = true;
    event.window.hide();
}

void handle_run_event(shell::AppHandle app, shell::RunEvent event) {
    if (event == shell::RunEvent::Reopen) show_main_window(app);
}

}  // namespace app_lib
