#pragma once
// The window buttons (close, minimise, zoom) at a fixed inset from where the window first put
// them, and the title-bar accessory's buttons centred on the close button. Main thread only.

#include "lib/titlebar_buttons/module_state.hpp"
#include "platform/titlebar.hpp"

namespace titlebar_buttons {

// Added to each recorded origin.
inline constexpr platform::titlebar::Point traffic_inset{5.0, -3.0};

// The window buttons' frame origins; (0, 0) for a button the window does not have.
WindowButtonOrigins capture_defaults(platform::titlebar::Window& window);

// Records DEFAULTS on its first call in the process, then moves each window button to its
// recorded origin plus the inset.
void apply_traffic_inset(ModuleState& state, platform::titlebar::Window& window);

// Moves every view of the back button's container so that its vertical centre lies on the
// close button's; only y changes.
void align_buttons_to_traffic(const ModuleState& state, platform::titlebar::Window& window);

}  // namespace titlebar_buttons
