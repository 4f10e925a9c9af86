#pragma once
// The title bar's image buttons: 30 × 28 points, a tinted symbol, a tooltip, and a rounded
// dark background while the pointer is over an enabled button.

#include <memory>
#include <string_view>

#include "platform/titlebar.hpp"

namespace titlebar_buttons {

inline constexpr platform::titlebar::Colour button_tint{1.0, 1.0, 1.0, 0.6};
inline constexpr platform::titlebar::Colour hover_background{0.0, 0.0, 0.0, 0.2};

// The hover behaviour shared by every title-bar button of the process.
platform::titlebar::MouseTracker& button_class();

void btn_mouse_entered(platform::titlebar::Button& button);
void btn_mouse_exited(platform::titlebar::Button& button);

// A configured button at (x, 0) that is in no view yet.
std::unique_ptr<platform::titlebar::Button> make_button(platform::titlebar::Toolkit& toolkit, std::string_view symbol,
                                                        std::string_view tooltip, platform::titlebar::Action action,
                                                        double x);

}  // namespace titlebar_buttons
