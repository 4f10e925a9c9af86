#pragma once
// The window on GTK with its WebKitGTK web view and the bridge to its page. Main thread only.

#include <memory>
#include <string>

#include "shell/engine/window.hpp"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace app_context {
struct WindowConfig;
}

namespace shell {

class Bridge;

class WebViewWindow final : public Window {
public:
    WebViewWindow(const app_context::WindowConfig& config, WebKitWebView* web_view, std::unique_ptr<Bridge> bridge);
    ~WebViewWindow() override;
    WebViewWindow(const WebViewWindow&) = delete;
    WebViewWindow& operator=(const WebViewWindow&) = delete;

    const std::string& label() const override { return label_; }
    GtkWindow* native() const { return window_; }
    WebKitWebView* web_view() const { return web_view_; }

    void load(const std::string& url) override;
    void show() override;
    void hide() override;
    void unminimize() override;
    void minimize() override;
    void set_focus() override;
    bool is_visible() const override;
    void set_fullscreen(bool on) override;
    bool is_fullscreen() const override { return fullscreen_; }

    void set_background_color(Rgba colour) override;
    void set_dark_appearance(bool dark) override;
    bool dark_appearance() const override { return dark_; }

    base::Status emit(const std::string& event, const nlohmann::json& payload) override;
    std::optional<TitleBar> title_bar() override;

private:
    std::string label_;
    GtkWindow* window_;
    WebKitWebView* web_view_;
    std::unique_ptr<Bridge> bridge_;
    bool fullscreen_ = false;
    bool dark_ = false;
    unsigned long state_handler_ = 0;
};

// The window as the toolkit's; nullptr for any other (a test's fake) and for nullptr.
WebViewWindow* as_web_view_window(Window* window);

}  // namespace shell
