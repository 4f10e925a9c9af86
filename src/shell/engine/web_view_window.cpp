/*
 * Builds a GTK top-level window around a given web view and carries out the Window operations on
 * it, most of them as direct GTK or WebKit calls. Events for the page go through the bridge, which
 * the window owns. The fullscreen flag is set by set_fullscreen and then kept current by a
 * window-state signal, so it also follows changes made by the desktop. The background colour has
 * to reach two places, the web view and a style sheet for the window and its title bar.
 */
#include "shell/engine/web_view_window.hpp"

#include <webkit2/webkit2.h>

#include "base/glib_ptr.hpp"
#include "context/config_record.hpp"
#include "platform/titlebar_linux.hpp"
#include "shell/engine/bridge.hpp"

namespace shell {

namespace {

GdkRGBA to_gdk(Rgba colour) { return GdkRGBA{colour.red, colour.green, colour.blue, colour.alpha}; }

// The title bar is transparent over the window's colour; the platform layer draws it, with the
// window buttons and room for the title-bar accessories.
platform::titlebar::TitleBarOptions title_bar_options(const app_context::WindowConfig& config) {
    return {.show_title = !config.hidden_title,
            .closable = config.closable,
            .minimizable = config.minimizable,
            .maximizable = config.maximizable};
}

// One provider serves the whole process, created on the first call. Loading replaces its previous
// rules, so the latest colour applies to every window with the name oxel-window.
void apply_window_css(const std::string& css) {
    static GtkCssProvider* provider = [] {
        GtkCssProvider* created = gtk_css_provider_new();
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(created),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return created;  // kept for the life of the process
    }();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    *static_cast<bool*>(data) = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    // FALSE lets the signal's other handlers run too.
    return FALSE;
}

}  // namespace

WebViewWindow::WebViewWindow(const app_context::WindowConfig& config, WebKitWebView* web_view, std::unique_ptr<Bridge> bridge)
    : label_(config.label),
      window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      web_view_(web_view),
      bridge_(std::move(bridge)) {
    gtk_window_set_default_size(window_, static_cast<int>(config.width), static_cast<int>(config.height));
    gtk_window_set_resizable(window_, config.resizable);
    gtk_window_set_deletable(window_, config.closable);
    gtk_window_set_accept_focus(window_, config.focusable);
    // The style sheet in set_background_color selects the window by this name; the two must change
    // together.
    gtk_widget_set_name(GTK_WIDGET(window_), "oxel-window");
    if (config.center) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    // The custom bar replaces the desktop's only for a decorated window whose style is not
    // Visible.
    if (config.decorations && config.title_bar_style != app_context::TitleBarStyle::Visible) {
        platform::titlebar::install_linux_title_bar(window_, title_bar_options(config));
    }
    gtk_window_set_decorated(window_, config.decorations);
    // After the title bar, which can reset the window's title.
    gtk_window_set_title(window_, config.title.c_str());
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    const auto& colour = config.background_color;
    // Configured channels run from 0 to 255, Rgba's from 0 to 1: 51 becomes 0.2 and 255 becomes
    // 1.0.
    set_background_color(Rgba{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0});
    if (config.fullscreen) set_fullscreen(true);
    if (config.maximized) gtk_window_maximize(window_);
    // The handler writes straight into the member through this pointer, so the object must stay at
    // its address, which the deleted copy operations ensure, and the destructor must disconnect
    // it.
    state_handler_ = g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), &fullscreen_);
    // Shows only the web view inside the window; the window itself stays hidden until show().
    gtk_widget_show_all(GTK_WIDGET(web_view_));
}

WebViewWindow::~WebViewWindow() {
    // First of all, so that no state change during the teardown writes into the dying object.
    if (state_handler_ != 0) g_signal_handler_disconnect(window_, state_handler_);
    // The bridge goes while the web view still exists, because destroying the window also destroys
    // its children.
    bridge_.reset();
    gtk_widget_destroy(GTK_WIDGET(window_));
}

void WebViewWindow::load(const std::string& url) { webkit_web_view_load_uri(web_view_, url.c_str()); }

void WebViewWindow::show() { gtk_widget_show_all(GTK_WIDGET(window_)); }
void WebViewWindow::hide() { gtk_widget_hide(GTK_WIDGET(window_)); }
void WebViewWindow::unminimize() { gtk_window_deiconify(window_); }
void WebViewWindow::minimize() { gtk_window_iconify(window_); }
void WebViewWindow::set_focus() { gtk_window_present(window_); }
bool WebViewWindow::is_visible() const { return gtk_widget_get_visible(GTK_WIDGET(window_)); }

// GTK only passes the request to the window manager, and the answer comes later. Setting the flag
// at once lets is_fullscreen() agree with the request until a state event reports the real state.
void WebViewWindow::set_fullscreen(bool on) {
    if (on) {
        gtk_window_fullscreen(window_);
    } else {
        gtk_window_unfullscreen(window_);
    }
    fullscreen_ = on;
}

void WebViewWindow::set_background_color(Rgba colour) {
    const GdkRGBA gdk = to_gdk(colour);
    webkit_web_view_set_background_color(web_view_, &gdk);
    // Gives CSS text such as rgb(255,0,0) for an opaque colour, or the rgba form when alpha is
    // below 1.
    base::GCharPtr css_colour{gdk_rgba_to_string(&gdk)};
    apply_window_css(std::string{"#oxel-window, #oxel-window .oxel-title-bar { background: "} + css_colour.get() +
                           "; background-image: none; border: none; box-shadow: none; }");
}

void WebViewWindow::set_dark_appearance(bool dark) {
    dark_ = dark;
    // This setting belongs to the default screen, so it changes the theme of all the program's
    // windows there, while dark_ records only what this window was asked for.
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", dark ? TRUE : FALSE, nullptr);
    gtk_widget_queue_draw(GTK_WIDGET(window_));
}

base::Status WebViewWindow::emit(const std::string& event, const nlohmann::json& payload) {
    if (!bridge_) return base::Status::failure("the window " + label_ + " has no page to emit " + event + " to");
    return bridge_->emit(event, payload);
}

// Both references in the result belong to the platform layer; the caller gets no ownership.
std::optional<TitleBar> WebViewWindow::title_bar() {
    auto* title_bar_window = platform::titlebar::linux_window(window_);
    if (title_bar_window == nullptr) return std::nullopt;
    return TitleBar{*title_bar_window, platform::titlebar::linux_toolkit()};
}

// The dynamic_cast yields null for another kind of window, so callers must check before using GTK
// members.
WebViewWindow* as_web_view_window(Window* window) { return dynamic_cast<WebViewWindow*>(window); }

}  // namespace shell
