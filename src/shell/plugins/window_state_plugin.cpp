/*
 * Carries window states from one run to the next. Setup loads the saved states into a slot shared
 * by the three callbacks, each created window is restored and then tracked, and exit writes the
 * tracked states back. Setup has to run before the first window is created, or the lookup by label
 * finds nothing. While the program runs, configure events keep each window's last normal geometry
 * up to date, since a maximized or fullscreen window no longer reports it.
 */
#include "shell/plugins/window_state_plugin.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "base/logging.hpp"
#include "context/app_context.hpp"
#include "shell/engine/app_paths.hpp"
#include "shell/engine/web_view_window.hpp"
#include "shell/plugins/window_state.hpp"

namespace shell {

namespace {

using window_state::WindowState;

constexpr std::string_view log_target = "shell::window_state";

// In these states the reported geometry is not the one to come back to, so it must not overwrite
// the normal one.
constexpr int unusual_states = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_ICONIFIED;

// A window and its geometry the last time it was neither maximized, fullscreen nor minimized.
struct TrackedWindow {
    WebViewWindow* window;
    WindowState normal;
};

struct WindowStateSlot {
    std::filesystem::path file;
    window_state::WindowStates saved;
    std::vector<std::unique_ptr<TrackedWindow>> windows;  // as long as the windows: the process
};

bool in_unusual_state(GtkWindow* native) {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(native));
    return gdk_window != nullptr && (gdk_window_get_state(gdk_window) & unusual_states) != 0;
}

void read_geometry(GtkWindow* native, WindowState& into) {
    gtk_window_get_size(native, &into.width, &into.height);
    gtk_window_get_position(native, &into.x, &into.y);
}

// Runs whenever GTK reports a move or resize; `data` is the TrackedWindow given in track.
gboolean on_configure(GtkWidget* widget, GdkEvent*, gpointer data) {
    auto* native = GTK_WINDOW(widget);
    if (gtk_widget_get_visible(widget) && !in_unusual_state(native)) {
        read_geometry(native, static_cast<TrackedWindow*>(data)->normal);
    }
    // FALSE lets the event go on to the other handlers, including GTK's own.
    return FALSE;
}

// Any overlap counts. A window saved at x 1920 on a second monitor overlaps nothing once a single
// 1920-wide monitor at 0 remains, as that one ends at 1919.
bool on_some_monitor(const WindowState& state) {
    GdkDisplay* display = gdk_display_get_default();
    const GdkRectangle window{state.x, state.y, state.width, state.height};
    for (int index = 0; index < gdk_display_get_n_monitors(display); ++index) {
        GdkRectangle monitor{};
        gdk_monitor_get_geometry(gdk_display_get_monitor(display, index), &monitor);
        if (gdk_rectangle_intersect(&window, &monitor, nullptr)) return true;
    }
    return false;
}

void restore(WebViewWindow& window, const WindowState& state) {
    GtkWindow* native = window.native();
    gtk_window_set_decorated(native, state.decorated);
    // Size and position are requested before maximizing, so that the window has its former
    // geometry to return to.
    gtk_window_resize(native, state.width, state.height);
    if (on_some_monitor(state)) gtk_window_move(native, state.x, state.y);
    if (state.maximized) gtk_window_maximize(native);
    if (state.fullscreen) window.set_fullscreen(true);
    if (state.visible) window.show();
}

WindowState current_state(TrackedWindow& tracked) {
    GtkWindow* native = tracked.window->native();
    // Takes a fresh reading if the window is in its normal state; otherwise the geometry from the
    // last configure event or the restore stands.
    if (gtk_widget_get_visible(GTK_WIDGET(native)) && !in_unusual_state(native)) read_geometry(native, tracked.normal);
    WindowState state = tracked.normal;
    state.maximized = gtk_window_is_maximized(native);
    state.fullscreen = tracked.window->is_fullscreen();
    state.visible = tracked.window->is_visible();
    state.decorated = gtk_window_get_decorated(native);
    return state;
}

void track(WindowStateSlot& slot, WebViewWindow& window) {
    // Each entry has its own allocation because the signal handler keeps its address, which must
    // survive the vector growing.
    auto& tracked = *slot.windows.emplace_back(std::make_unique<TrackedWindow>(TrackedWindow{&window, {}}));
    read_geometry(window.native(), tracked.normal);
    if (const auto saved = slot.saved.find(window.label()); saved != slot.saved.end()) {
        restore(window, saved->second);
        // The saved geometry replaces the one measured above, as a window restored maximized may
        // never report its normal size in this run.
        tracked.normal = saved->second;
    }
    g_signal_connect(window.native(), "configure-event", G_CALLBACK(on_configure), &tracked);
}

void save(const WindowStateSlot& slot) {
    // The path is empty until setup has run; there is then nowhere to write.
    if (slot.file.empty()) return;
    // Starts from an empty map, so labels with no window in this run drop out of the file.
    window_state::WindowStates states;
    for (const auto& tracked : slot.windows) states[tracked->window->label()] = current_state(*tracked);
    if (auto status = window_state::write_file(slot.file, states); !status.ok()) {
        base::logging::error(log_target, "the window state was not saved: " + status.message());
    }
}

}  // namespace

Plugin window_state_plugin() {
    auto slot = std::make_shared<WindowStateSlot>();
    Plugin plugin;
    plugin.name = "window-state";
    plugin.setup = [slot](AppHandle app, const nlohmann::json&) {
        slot->file = app_config_dir(app.context().config.identity.identifier) / window_state::file_name;
        slot->saved = window_state::read_file(slot->file);
    };
    plugin.window_created = [slot](WebViewWindow& window) { track(*slot, window); };
    plugin.exit = [slot](AppHandle) { save(*slot); };
    return plugin;
}

}  // namespace shell
