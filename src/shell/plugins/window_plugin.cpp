// The core "window" and "webview" plug-ins: the page asks about its window and brings it
// forward. Every command takes an optional `label` (the calling window when absent); sizes and
// positions are physical pixels. Main thread only.

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>

#include "base/glib_ptr.hpp"
#include "context/app_context.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin_args.hpp"
#include "shell/engine/web_view_window.hpp"
#include "shell/plugins/core_plugins.hpp"

namespace shell {

namespace {

using nlohmann::json;

// The two request levels a page may pass to request_user_attention. They serve as the bounds of
// the accepted integer, 1 to 2, and both lead to the same urgency hint.
constexpr std::int64_t critical_attention = 1;
constexpr std::int64_t informational_attention = 2;

std::string target_label(const CommandCall& call, const CommandArgs& args) {
    return args.optional_string("label").value_or(call.window_label);
}

// Resolves the label again on each call, so no window pointer is kept between commands. A null
// result ends the command with a failure that names the label, so the command bodies can take a
// reference and skip the null check.
WebViewWindow& target_window(const CommandCall& call, const CommandArgs& args) {
    const auto label = target_label(call, args);
    auto* window = as_web_view_window(call.app.get_window(label));
    if (window == nullptr) throw CommandFailure("window not found: " + label);
    return *window;
}

// Finds the window's entry by label, for settings that are read from the configuration and not
// from GTK, such as maximizable and minimizable. The result refers to the entry in the configured
// list and is not a copy. A window with no entry fails the command.
const app_context::WindowConfig& config_of(const CommandCall& call, const WebViewWindow& window) {
    const auto& windows = call.app.context().config.app.windows;
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [&](const app_context::WindowConfig& config) { return config.label == window.label(); });
    if (found == windows.end()) throw CommandFailure("window " + window.label() + " has no configuration");
    return *found;
}

// Turns a missing default display into a command failure, so that the GDK calls below are not
// handed a null display.
GdkDisplay* display() {
    GdkDisplay* shown_on = gdk_display_get_default();
    if (shown_on == nullptr) throw CommandFailure("there is no display");
    return shown_on;
}

// GTK reports sizes and positions in logical pixels; this whole-number factor turns them into the
// physical pixels the page expects.
int scale_of(const WebViewWindow& window) { return gtk_widget_get_scale_factor(GTK_WIDGET(window.native())); }

bool has_state(const WebViewWindow& window, GdkWindowState state) {
    // The GdkWindow exists only once the widget is realized. Before that there are no state flags
    // to read, so the answer is false for whichever state is asked.
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window.native()));
    return gdk_window != nullptr && (gdk_window_get_state(gdk_window) & state) != 0;
}

// Takes logical pixels and multiplies here, so callers must not scale first. With scale 2, a size
// of 800 by 600 becomes 1600 by 1200.
json size_json(int width, int height, int scale) { return {{"width", width * scale}, {"height", height * scale}}; }
json position_json(int x, int y, int scale) { return {{"x", x * scale}, {"y", y * scale}}; }

// Describes a monitor in physical pixels, using its own scale factor and not that of a window. A
// monitor with logical geometry 1920 by 1080 at x 1920 and scale 2 is reported as 3840 by 2160 at
// x 3840.
json monitor_json(GdkMonitor* monitor) {
    // GDK may have no monitor to give, for example when no primary one is set. The page then gets
    // JSON null instead of an object.
    if (monitor == nullptr) return nullptr;
    GdkRectangle geometry{};
    GdkRectangle work_area{};
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &work_area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    const char* model = gdk_monitor_get_model(monitor);
    // The model can be unknown, and a null char pointer must not reach the JSON string
    // constructor, so the name becomes JSON null in that case.
    return {{"name", model != nullptr ? json(model) : json(nullptr)},
            {"size", size_json(geometry.width, geometry.height, scale)},
            {"position", position_json(geometry.x, geometry.y, scale)},
            {"workArea",
             {{"size", size_json(work_area.width, work_area.height, scale)},
              {"position", position_json(work_area.x, work_area.y, scale)}}},
            {"scaleFactor", scale}};
}

json available_monitors() {
    auto monitors = json::array();
    for (int index = 0; index < gdk_display_get_n_monitors(display()); ++index) {
        monitors.push_back(monitor_json(gdk_display_get_monitor(display(), index)));
    }
    return monitors;
}

// An unrealized window is on no monitor yet, which gives null and not a failure.
json current_monitor(const WebViewWindow& window) {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window.native()));
    if (gdk_window == nullptr) return nullptr;
    return monitor_json(gdk_display_get_monitor_at_window(display(), gdk_window));
}

// The monitor showing the point, given in physical pixels; null when none does.
json monitor_from_point(CommandCall&, const CommandArgs& args) {
    const double x = args.number("x");
    const double y = args.number("y");
    for (int index = 0; index < gdk_display_get_n_monitors(display()); ++index) {
        GdkMonitor* monitor = gdk_display_get_monitor(display(), index);
        GdkRectangle geometry{};
        gdk_monitor_get_geometry(monitor, &geometry);
        // Each monitor's bounds are scaled by its own factor, which matches the position and size
        // that monitor_json reports for it. A point computed from those reported values therefore
        // falls in the same monitor.
        const double scale = gdk_monitor_get_scale_factor(monitor);
        // The left and top edges belong to the monitor, the right and bottom ones do not, so
        // neighbours do not both claim a shared edge. With two monitors 1920 wide side by side at
        // scale 1, x 1920 fails the first test (1920 < 1920) and matches the second.
        if (x >= geometry.x * scale && x < (geometry.x + geometry.width) * scale && y >= geometry.y * scale &&
            y < (geometry.y + geometry.height) * scale) {
            return monitor_json(monitor);
        }
    }
    return nullptr;
}

// Gives null when the display has no seat or the seat has no pointer; the callers turn that into a
// failure.
GdkDevice* pointer() {
    GdkSeat* seat = gdk_display_get_default_seat(display());
    return seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
}

json cursor_position(const WebViewWindow& window) {
    GdkDevice* device = pointer();
    if (device == nullptr) throw CommandFailure("this session has no pointer");
    int x = 0;
    int y = 0;
    // The position is relative to the whole screen area, not to the window. The window serves only
    // to supply the scale factor.
    gdk_device_get_position(device, nullptr, &x, &y);
    return position_json(x, y, scale_of(window));
}

json inner_size(const WebViewWindow& window) {
    int width = 0;
    int height = 0;
    // Measures the window without the frame the window manager draws around it; outer_size adds
    // that frame.
    gtk_window_get_size(window.native(), &width, &height);
    return size_json(width, height, scale_of(window));
}

json outer_size(const WebViewWindow& window) {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window.native()));
    // The frame can be measured only on a realized window. Until then the inner size is the best
    // answer there is.
    if (gdk_window == nullptr) return inner_size(window);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gdk_window, &frame);
    return size_json(frame.width, frame.height, scale_of(window));
}

json outer_position(const WebViewWindow& window) {
    int x = 0;
    int y = 0;
    // With GTK's default gravity this is the corner of the frame, title bar included, while
    // inner_position starts at the page.
    gtk_window_get_position(window.native(), &x, &y);
    return position_json(x, y, scale_of(window));
}

// Where the page's area starts on the screen.
json inner_position(const WebViewWindow& window) {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window.native()));
    if (gdk_window == nullptr) return outer_position(window);
    int x = 0;
    int y = 0;
    // Adds two offsets: where the window's own area starts on the screen, and where the web view
    // starts inside that window. With an origin of (100, 80), a view at (0, 40) and scale 2, the
    // result is (200, 240).
    gdk_window_get_origin(gdk_window, &x, &y);
    int view_x = 0;
    int view_y = 0;
    gtk_widget_translate_coordinates(GTK_WIDGET(window.web_view()), GTK_WIDGET(window.native()), 0, 0, &view_x,
                                     &view_y);
    return position_json(x + view_x, y + view_y, scale_of(window));
}

// Ignores case, so both "Adwaita-dark" and "Yaru-Dark" count as dark. A null name counts as light.
bool contains_dark(const char* theme_name) {
    if (theme_name == nullptr) return false;
    std::string lower(theme_name);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char holding a non-ASCII byte may have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("dark") != std::string::npos;
}

json theme() {
    gboolean prefers_dark = FALSE;
    char* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefers_dark, "gtk-theme-name",
                 &name, nullptr);
    // g_object_get hands over a newly allocated copy of the string, so it has to be freed here.
    const base::GCharPtr theme_name{name};
    // Either sign is enough: the preference flag or a theme whose own name says dark. The
    // condition groups as (flag or name), then picks the word.
    return prefers_dark || contains_dark(theme_name.get()) ? "dark" : "light";
}

json request_user_attention(CommandCall& call, const CommandArgs& args) {
    const auto kind = PluginArgs{call}.optional_integer("value", critical_attention, informational_attention);
    // The hint is set when a level was passed and cleared when `value` is absent, so a page
    // withdraws its request by calling again without one.
    gtk_window_set_urgency_hint(target_window(call, args).native(), kind.has_value());
    return nullptr;
}

// The button is already up when the page's call arrives: the drag follows the pointer from
// where it is now.
json start_dragging(const WebViewWindow& window) {
    GdkDevice* device = pointer();
    if (device == nullptr) throw CommandFailure("this session has no pointer");
    int x = 0;
    int y = 0;
    gdk_device_get_position(device, nullptr, &x, &y);
    // The coordinates stay in logical screen pixels, as GTK takes them, unlike the scaled ones
    // cursor_position returns. The original button event is not at hand here, so the primary
    // button and GDK_CURRENT_TIME stand in for its details.
    gtk_window_begin_move_drag(window.native(), GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
    return nullptr;
}

json toggle_maximize(const CommandCall& call, const WebViewWindow& window) {
    // Does nothing, without an error, when the configuration forbids maximizing or the window has
    // a fixed size. This is the same test as in "is_maximizable", so keep the two in step.
    if (!config_of(call, window).maximizable || !gtk_window_get_resizable(window.native())) return nullptr;
    if (gtk_window_is_maximized(window.native())) {
        gtk_window_unmaximize(window.native());
    } else {
        gtk_window_maximize(window.native());
    }
    return nullptr;
}

// Walks the configured windows in their configured order and keeps those that exist now. A window
// whose label is not in the configuration is not listed.
json window_labels(const CommandCall& call) {
    auto labels = json::array();
    for (const auto& config : call.app.context().config.app.windows) {
        if (call.app.get_window(config.label) != nullptr) labels.push_back(config.label);
    }
    return labels;
}

// A command about the target window.
template <class Run>
Command on_window(std::string_view name, Run run) {
    // Looks up the target before `run` starts, so a wrong label fails the command before it has
    // had any effect. `run` is copied into the handler, which outlives this call.
    return {std::string(name), [run](CommandCall& call, const CommandArgs& args) -> json { return run(call, target_window(call, args)); }};
}

// The table is built during static initialization. The entries just store their handlers, so no
// GTK call happens until a command runs. The spelled-out json return type lets a handler return a
// bool, a number or null alike.
const Command window_commands[] = {
    on_window("show", [](auto&, WebViewWindow& w) -> json { w.show(); return nullptr; }),
    on_window("unminimize", [](auto&, WebViewWindow& w) -> json { w.unminimize(); return nullptr; }),
    on_window("set_focus", [](auto&, WebViewWindow& w) -> json { w.set_focus(); return nullptr; }),
    on_window("is_visible", [](auto&, WebViewWindow& w) -> json { return w.is_visible(); }),
    on_window("is_focused", [](auto&, WebViewWindow& w) -> json { return gtk_window_is_active(w.native()) != FALSE; }),
    on_window("is_minimized", [](auto&, WebViewWindow& w) -> json { return has_state(w, GDK_WINDOW_STATE_ICONIFIED); }),
    on_window("is_maximized", [](auto&, WebViewWindow& w) -> json { return gtk_window_is_maximized(w.native()) != FALSE; }),
    on_window("is_fullscreen", [](auto&, WebViewWindow& w) -> json { return w.is_fullscreen(); }),
    on_window("is_decorated", [](auto&, WebViewWindow& w) -> json { return gtk_window_get_decorated(w.native()) != FALSE; }),
    on_window("is_resizable", [](auto&, WebViewWindow& w) -> json { return gtk_window_get_resizable(w.native()) != FALSE; }),
    on_window("is_closable", [](auto&, WebViewWindow& w) -> json { return gtk_window_get_deletable(w.native()) != FALSE; }),
    on_window("is_maximizable",
              [](auto& c, WebViewWindow& w) -> json {
                  return config_of(c, w).maximizable && gtk_window_get_resizable(w.native()) != FALSE;
              }),
    on_window("is_minimizable", [](auto& c, WebViewWindow& w) -> json { return config_of(c, w).minimizable; }),
    on_window("is_enabled", [](auto&, WebViewWindow& w) -> json { return gtk_widget_is_sensitive(GTK_WIDGET(w.native())) != FALSE; }),
    on_window("is_always_on_top", [](auto&, WebViewWindow& w) -> json { return has_state(w, GDK_WINDOW_STATE_ABOVE); }),
    on_window("title",
              [](auto&, WebViewWindow& w) -> json {
                  const char* title = gtk_window_get_title(w.native());
                  // A window without a title gives a null pointer, which cannot be made into a
                  // JSON string, so the page gets an empty one.
                  return title != nullptr ? title : "";
              }),
    on_window("theme", [](auto&, WebViewWindow&) -> json { return theme(); }),
    on_window("scale_factor", [](auto&, WebViewWindow& w) -> json { return scale_of(w); }),
    on_window("inner_size", [](auto&, WebViewWindow& w) -> json { return inner_size(w); }),
    on_window("outer_size", [](auto&, WebViewWindow& w) -> json { return outer_size(w); }),
    on_window("inner_position", [](auto&, WebViewWindow& w) -> json { return inner_position(w); }),
    on_window("outer_position", [](auto&, WebViewWindow& w) -> json { return outer_position(w); }),
    on_window("current_monitor", [](auto&, WebViewWindow& w) -> json { return current_monitor(w); }),
    on_window("cursor_position", [](auto&, WebViewWindow& w) -> json { return cursor_position(w); }),
    on_window("start_dragging", [](auto&, WebViewWindow& w) -> json { return start_dragging(w); }),
    on_window("internal_toggle_maximize", [](auto& c, WebViewWindow& w) -> json { return toggle_maximize(c, w); }),
    {"request_user_attention", request_user_attention},
    {"primary_monitor",
     [](CommandCall&, const CommandArgs&) -> json {
         // A display need not have a primary monitor; monitor_json then turns the null into JSON
         // null.
         return monitor_json(gdk_display_get_primary_monitor(display()));
     }},
    {"available_monitors", [](CommandCall&, const CommandArgs&) -> json { return available_monitors(); }},
    {"monitor_from_point", monitor_from_point},
    {"get_all_windows", [](CommandCall& c, const CommandArgs&) -> json { return window_labels(c); }},
};

json webview_position(const WebViewWindow& window) {
    int x = 0;
    int y = 0;
    // Maps the view's corner (0, 0) into the window's coordinates, so the result is relative to
    // the window and not to the screen as in inner_position.
    gtk_widget_translate_coordinates(GTK_WIDGET(window.web_view()), GTK_WIDGET(window.native()), 0, 0, &x, &y);
    return position_json(x, y, scale_of(window));
}

json webview_size(const WebViewWindow& window) {
    GtkAllocation allocation{};
    gtk_widget_get_allocation(GTK_WIDGET(window.web_view()), &allocation);
    return size_json(allocation.width, allocation.height, scale_of(window));
}

// Only where the window's configuration turned the developer tools on.
json toggle_devtools(const WebViewWindow& window) {
    if (!webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(window.web_view()))) return nullptr;
    WebKitWebInspector* inspector = webkit_web_view_get_inspector(window.web_view());
    // The inspector has a web view of its own only while it is open, so a non-null one means it is
    // showing and should be closed.
    if (webkit_web_inspector_get_web_view(inspector) != nullptr) {
        webkit_web_inspector_close(inspector);
    } else {
        webkit_web_inspector_show(inspector);
    }
    return nullptr;
}

json all_webviews(const CommandCall& call) {
    auto webviews = json::array();
    // Each window holds one web view that shares its label, so the same text fills both members.
    for (const auto& label : window_labels(call)) webviews.push_back({{"label", label}, {"windowLabel", label}});
    return webviews;
}

const Command webview_commands[] = {
    {"get_all_webviews", [](CommandCall& c, const CommandArgs&) -> json { return all_webviews(c); }},
    on_window("webview_position", [](auto&, WebViewWindow& w) -> json { return webview_position(w); }),
    on_window("webview_size", [](auto&, WebViewWindow& w) -> json { return webview_size(w); }),
    on_window("internal_toggle_devtools", [](auto&, WebViewWindow& w) -> json { return toggle_devtools(w); }),
};

}  // namespace

// Copies the commands out of the constant table, so each call returns an independent plug-in.
Plugin window_plugin() {
    Plugin plugin;
    plugin.name = "window";
    plugin.commands.assign(std::begin(window_commands), std::end(window_commands));
    return plugin;
}

Plugin webview_plugin() {
    Plugin plugin;
    plugin.name = "webview";
    plugin.commands.assign(std::begin(webview_commands), std::end(webview_commands));
    return plugin;
}

}  // namespace shell
