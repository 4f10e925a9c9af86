#pragma once
// A top-level window with its one web view, as the program's rules and commands see it.
// Main thread only. The toolkit's window is WebViewWindow; tests use FakeWindow.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/status.hpp"
#include "platform/titlebar.hpp"

namespace shell {

struct Rgba {
    double red;
    double green;
    double blue;
    double alpha;
    bool operator==(const Rgba&) const = default;
};

// A title bar of ours, and the toolkit that makes the views put into it.
struct TitleBar {
    platform::titlebar::Window& window;
    platform::titlebar::Toolkit& toolkit;
};

class Window {
public:
    virtual ~Window() = default;

    virtual const std::string& label() const = 0;

    virtual void load(const std::string& url) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void unminimize() = 0;
    virtual void minimize() = 0;
    virtual void set_focus() = 0;
    virtual bool is_visible() const = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool is_fullscreen() const = 0;

    // Colour behind the page and the title bar; channels are 0..1 and not clamped.
    virtual void set_background_color(Rgba colour) = 0;
    virtual void set_dark_appearance(bool dark) = 0;
    virtual bool dark_appearance() const = 0;

    // Delivers the event to the page's listeners.
    virtual base::Status emit(const std::string& event, const nlohmann::json& payload) = 0;

    // Nothing when the window has no title bar of ours.
    virtual std::optional<TitleBar> title_bar() = 0;
};

}  // namespace shell
