/*
 * Builds the title bar's image buttons and gives them their hover look. `make_button` attaches one
 * shared tracker to each button, and the tracker forwards pointer enter and exit to the two
 * functions that set or clear the layer's background.
 */
#include "lib/titlebar_buttons/titlebar_button.hpp"

#include <string>
#include <utility>

namespace titlebar_buttons {

namespace {

using platform::titlebar::Button;

constexpr double button_width = 30.0;
constexpr double button_height = 28.0;
constexpr double corner_radius = 6.0;

class TitlebarButtonClass final : public platform::titlebar::MouseTracker {
public:
    void mouse_entered(Button& button) override { btn_mouse_entered(button); }
    void mouse_exited(Button& button) override { btn_mouse_exited(button); }
};

}  // namespace

platform::titlebar::MouseTracker& button_class() {
    // One object can serve every button because it keeps no state of its own; the button concerned
    // arrives with each call.
    static TitlebarButtonClass shared;
    return shared;
}

void btn_mouse_entered(Button& button) {
    // A disabled button gets no highlight, so it does not look clickable.
    if (!button.is_enabled()) return;
    if (auto* layer = button.layer()) layer->set_background_color(hover_background);
}

// Also while disabled: a button disabled under the pointer loses its hover look here.
void btn_mouse_exited(Button& button) {
    if (auto* layer = button.layer()) layer->set_background_color(std::nullopt);
}

std::unique_ptr<Button> make_button(platform::titlebar::Toolkit& toolkit, std::string_view symbol,
                                    std::string_view tooltip, platform::titlebar::Action action, double x) {
    auto button = toolkit.make_button({{x, 0.0}, {button_width, button_height}});
    // Without an image for the symbol the button is still made, and its tooltip still names it.
    if (auto image = toolkit.system_symbol_image(symbol, tooltip)) button->set_image(std::move(*image));
    button->set_content_tint_color(button_tint);
    // Comes before `layer()` is read for the corner radius; a null layer just leaves the corners
    // as they are.
    button->set_wants_layer(true);
    if (auto* layer = button->layer()) layer->set_corner_radius(corner_radius);
    button->add_tracking_area(button_class());
    button->set_action(std::move(action));
    button->set_tool_tip(std::string(tooltip));
    return button;
}

}  // namespace titlebar_buttons
