#pragma once
// Status-bar (tray) icons, each with a menu of its own. An icon lives as long as the tray
// that made it; its handlers run on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/rgba_image.hpp"
#include "base/status.hpp"

namespace platform {

struct MenuItem {
    std::string id;
    std::string text;
    bool enabled = true;
};

struct Menu {
    std::vector<MenuItem> items;
};

// A menu item was chosen.
struct MenuEvent {
    std::string id;
};

enum class TrayIconEventKind { Click, DoubleClick, Enter, Move, Leave };
enum class MouseButton { Left, Right, Middle };
enum class MouseButtonState { Down, Up };

// A click comes as two events: Down, then Up.
struct TrayIconEvent {
    TrayIconEventKind kind;
    MouseButton button;
    MouseButtonState button_state;
};

class TrayIcon;

using MenuEventHandler = std::function<void(const MenuEvent&)>;
using TrayIconEventHandler = std::function<void(TrayIcon&, const TrayIconEvent&)>;

struct TrayIconOptions {
    std::string id;
    Menu menu;
    bool menu_on_left_click = true;
    std::string tooltip;
    std::optional<base::RgbaImage> icon;  // none: the icon shows no picture
    MenuEventHandler on_menu_event;
    TrayIconEventHandler on_tray_icon_event;
};

class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual const std::string& id() const = 0;
};

class Tray {
public:
    virtual ~Tray() = default;
    // Fails on options the tray cannot show (see check_tray_icon_options) or an icon the desktop refused.
    virtual base::Status create_icon(TrayIconOptions options) = 0;
};

// Menu item ids must be non-empty and distinct; a picture must hold width × height RGBA pixels.
base::Status check_tray_icon_options(const TrayIconOptions& options);

// Icons as StatusNotifierItems on the session bus, their menus over com.canonical.dbusmenu.
// Without a session bus, or before a tray host appears, the icons are simply not shown.
// Main thread only.
std::unique_ptr<Tray> make_status_notifier_tray();

}  // namespace platform
