#pragma once
// A top-level window with its one web view. Main thread only.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace app_context {
struct WindowConfig;
}

namespace shell {

class Bridge;

struct Rgba {
    double red;
    double green;
    double blue;
    double alpha;
};

class Window {
public:
    Window(const app_context::WindowConfig& config, WebKitWebView* web_view, std::unique_ptr<Bridge> bridge);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& label() const { return label_; }
    GtkWindow* native() const { return window_; }
    WebKitWebView* web_view() const { return web_view_; }
    Bridge& bridge() { return *bridge_; }

    void load(const std::string& url);
    void show();
    void hide();
    void unminimize();
    void set_focus();
    bool is_visible() const;
    void set_fullscreen(bool on);
    bool is_fullscreen() const { return fullscreen_; }
    void minimize();

    // Colour behind the page and the title bar; channels are 0..1 and not clamped.
    void set_background_color(Rgba colour);
    void set_dark_appearance(bool dark);
    bool dark_appearance() const { return dark_; }

private:
    std::string label_;
    GtkWindow* window_;
    WebKitWebView* web_view_;
    std::unique_ptr<Bridge> bridge_;
    bool fullscreen_ = false;
    bool dark_ = false;
    unsigned long state_handler_ = 0;
};

}  // namespace shell
