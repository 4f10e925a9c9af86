/*
 * Carries traffic both ways between the title-bar buttons and the page. Clicks leave through
 * `emit` as events; the page's navigation state comes in through `set_nav_enabled`, which posts a
 * snapshot that `apply_nav_enabled` puts on the buttons.
 */
#include "lib/titlebar_buttons/actions.hpp"

#include <string>

#include "base/logging.hpp"

namespace titlebar_buttons {

void emit(const ModuleState& state, std::string_view payload) {
    const shell::AppHandle* app = state.APP.get();
    if (app == nullptr) return;
    const auto status = state.emit_event(*app, std::string(action_event), nlohmann::json(std::string(payload)));
    if (!status.ok()) base::logging::warn(log_target, "[Titlebar] emit falhou: " + status.message());
}

platform::titlebar::Colour nav_tint(bool enabled) { return {1.0, 1.0, 1.0, enabled ? 0.6 : 0.25}; }

// Sets the tint along with the enabled flag, so the look follows the state. Each button is checked
// on its own, since either pointer may be null.
void apply_nav_enabled(const NavEnabled& state) {
    if (state.back != nullptr) {
        state.back->set_enabled(state.back_enabled);
        state.back->set_content_tint_color(nav_tint(state.back_enabled));
    }
    if (state.forward != nullptr) {
        state.forward->set_enabled(state.forward_enabled);
        state.forward->set_content_tint_color(nav_tint(state.forward_enabled));
    }
}

void set_nav_enabled(const ModuleState& state, const shell::AppHandle& app, bool back, bool forward) {
    // Copied by value into the task, which may run after this call has returned.
    const NavEnabled task{state.BACK_BTN.load(), state.FWD_BTN.load(), back, forward};
    if (task.back == nullptr && task.forward == nullptr) return;
    (void)app.run_on_main_thread([task] { apply_nav_enabled(task); });
}

}  // namespace titlebar_buttons
