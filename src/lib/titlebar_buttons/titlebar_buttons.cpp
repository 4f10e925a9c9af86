/*
 * Installs the sidebar, back and forward buttons in the window's title bar and keeps them lined up
 * with the window buttons. `setup_with` fills the shared state, registers layout observers, then
 * builds the buttons and hands them to the window. Afterwards clicks go through the handler to
 * `emit`, and each observed window change repeats the inset and the alignment. `setup` and the
 * public `set_nav_enabled` do their work on the process-wide state.
 */
#include "lib/titlebar_buttons/titlebar_buttons.hpp"

#include <memory>
#include <utility>

#include "lib/titlebar_buttons/actions.hpp"
#include "lib/titlebar_buttons/titlebar_button.hpp"
#include "lib/titlebar_buttons/traffic_lights.hpp"
#include "shell/engine/window.hpp"

namespace titlebar_buttons {

namespace {

using platform::titlebar::Button;
using platform::titlebar::WindowNotification;

// Holds three buttons 30 wide at x = 10, 42 and 74, with gaps of 2 between them; the last ends at
// 104, which leaves 2 spare on the right.
constexpr platform::titlebar::Rect container_frame{{0.0, 0.0}, {106.0, 28.0}};

// The target of the three buttons and the observer of the window's layout changes. Nothing it
// does may throw into the toolkit's event handling.
class TitlebarHandler {
public:
    explicit TitlebarHandler(ModuleState& state) : state_(state) {}

    void on_sidebar() const noexcept { emit(state_, "toggle-sidebar"); }
    void on_back() const noexcept { emit(state_, "back"); }
    void on_forward() const noexcept { emit(state_, "forward"); }

    // Insets the window buttons first, then aligns this module's buttons to them; set-up ends with
    // the same two steps in the same order.
    void on_layout() const noexcept {
        auto* window = state_.NS_WINDOW.load();
        if (window == nullptr) return;
        apply_traffic_inset(state_, *window);
        align_buttons_to_traffic(state_, *window);
    }

private:
    // A reference, so the state must outlive each observer and button action that shares the
    // handler.
    ModuleState& state_;
};

}  // namespace

ModuleState& module_state() {
    static ModuleState state;
    return state;
}

void setup_with(ModuleState& state, shell::Window& window, shell::AppHandle app) {
    (void)state.APP.set(std::move(app));
    const auto title_bar = window.title_bar();
    // A window without a title bar leaves the button pointers null, so later `set_nav_enabled`
    // calls do nothing.
    if (!title_bar) return;
    auto* native_window = &title_bar->window;
    auto& toolkit = title_bar->toolkit;

    // Shared by every button and observer, which live as long as the window.
    const auto handler = std::make_shared<const TitlebarHandler>(state);
    // Stored before the observers are added, so that a notification finds the window; `on_layout`
    // returns early on null.
    state.NS_WINDOW.store(native_window);
    for (auto notification :
         {WindowNotification::DidBecomeKey, WindowNotification::DidResize, WindowNotification::DidEndLiveResize}) {
        native_window->add_observer(notification, [handler] { handler->on_layout(); });
    }

    auto sidebar = make_button(toolkit, "sidebar.left", "Recolher ou expandir menu",
                               [handler](Button&) { handler->on_sidebar(); }, 10.0);
    auto back = make_button(toolkit, "chevron.left", "Voltar", [handler](Button&) { handler->on_back(); }, 42.0);
    auto forward =
        make_button(toolkit, "chevron.right", "Avançar", [handler](Button&) { handler->on_forward(); }, 74.0);
    // Taken before the moves below, which empty these unique_ptrs. The buttons themselves stay
    // where they are, owned by the container from then on.
    state.BACK_BTN.store(back.get());
    state.FWD_BTN.store(forward.get());

    auto container = toolkit.make_view(container_frame);
    container->add_subview(std::move(sidebar));
    container->add_subview(std::move(back));
    container->add_subview(std::move(forward));
    native_window->add_leading_titlebar_accessory(std::move(container));

    // Lays everything out once now, without waiting for the first window notification.
    apply_traffic_inset(state, *native_window);
    align_buttons_to_traffic(state, *native_window);
}

void setup(shell::Window& window, shell::AppHandle app) { setup_with(module_state(), window, std::move(app)); }

void set_nav_enabled(const shell::AppHandle& app, bool back, bool forward) {
    set_nav_enabled(module_state(), app, back, forward);
}

}  // namespace titlebar_buttons
