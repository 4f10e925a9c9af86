/*
 * Moves the window's own buttons to a fixed offset from recorded origins and centres the
 * accessory's views on the close button. The origins sit in the shared state and are recorded
 * before the first move, so repeated calls start from the same base. The alignment reads where the
 * close button is now, so it has to follow the inset to match the moved button.
 */
#include "lib/titlebar_buttons/traffic_lights.hpp"

#include <cstddef>

namespace titlebar_buttons {

namespace {

using platform::titlebar::Point;
using platform::titlebar::Rect;
using platform::titlebar::WindowButton;

// A button's place here is its index in WindowButtonOrigins, for recording and for moving.
constexpr WindowButton window_buttons[] = {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom};

}  // namespace

WindowButtonOrigins capture_defaults(platform::titlebar::Window& window) {
    WindowButtonOrigins origins{};
    for (std::size_t index = 0; index < origins.size(); ++index) {
        if (auto* button = window.standard_window_button(window_buttons[index])) origins[index] = button->frame().origin;
    }
    return origins;
}

void apply_traffic_inset(ModuleState& state, platform::titlebar::Window& window) {
    // Recording after a move would take the shifted origins as the base and add the inset twice.
    if (state.DEFAULTS.get() == nullptr) (void)state.DEFAULTS.set(capture_defaults(window));
    const WindowButtonOrigins* defaults = state.DEFAULTS.get();
    if (defaults == nullptr) return;  // being recorded by another call
    for (std::size_t index = 0; index < defaults->size(); ++index) {
        auto* button = window.standard_window_button(window_buttons[index]);
        if (button == nullptr) continue;
        const Point origin = (*defaults)[index];
        // A recorded (7, 6) gives (12, 3) on every call.
        button->set_frame_origin({origin.x + traffic_inset.x, origin.y + traffic_inset.y});
    }
}

void align_buttons_to_traffic(const ModuleState& state, platform::titlebar::Window& window) {
    auto* close = window.standard_window_button(WindowButton::Close);
    if (close == nullptr) return;
    const Rect close_in_window = close->convert_to_window(close->bounds());
    const double mid = close_in_window.origin.y + close_in_window.size.height * 0.5;

    auto* back = state.BACK_BTN.load();
    if (back == nullptr) return;
    auto* container = back->superview();
    if (container == nullptr) return;
    const double base = container->convert_to_window(container->bounds()).origin.y;

    const auto subviews = container->subviews();
    if (subviews.empty()) return;
    // With mid 20 and base 4 the offset is 16, and a view 10 high gets y 11.
    const double offset = mid - base;
    for (auto* view : subviews) {
        const Rect frame = view->frame();
        view->set_frame_origin({frame.origin.x, offset - frame.size.height * 0.5});
    }
}

}  // namespace titlebar_buttons
