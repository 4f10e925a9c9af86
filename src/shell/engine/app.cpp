// The shell on GTK and WebKitGTK: building it, its windows, and the event loop.

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <webkit2/webkit2.h>

#include "base/glib_ptr.hpp"
#include "base/logging.hpp"
#include "context/app_context.hpp"
#include "platform/graphics_device.hpp"
#include "shell/engine/app_core.hpp"
#include "shell/engine/app_paths.hpp"
#include "shell/engine/asset_origin.hpp"
#include "shell/engine/bridge.hpp"
#include "shell/engine/builder.hpp"
#include "shell/engine/main_loop.hpp"
#include "shell/engine/media_permission.hpp"
#include "shell/engine/navigation_policy.hpp"
#include "shell/engine/uri_scheme.hpp"
#include "shell/engine/web_process_extension.hpp"
#include "shell/engine/web_view_window.hpp"

namespace shell {

using detail::AppCore;
using detail::WindowSignals;

namespace {

// A WebDriver session ends by closing its view: the program ends with it.
void on_close(WebKitWebView*, gpointer data) {
    // The signal data holds the core weakly, so a close that arrives after the core is gone does
    // nothing.
    auto core = static_cast<WindowSignals*>(data)->core.lock();
    if (core && core->options.automation) AppHandle{core}.exit(0);
}

// New windows are never opened: the page opens outside links through the system opener.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// The microphone for audio messages; other permission requests get WebKit's default answer.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    // The address is null until something is loaded, so an empty string stands in for it: C++
    // strings cannot be built from null.
    const char* uri = webkit_web_view_get_uri(view);
    if (grants_media_request(uri != nullptr ? uri : "", webkit_user_media_permission_is_for_audio_device(media),
                             webkit_user_media_permission_is_for_video_device(media))) {
        webkit_permission_request_allow(request);
    } else {
        webkit_permission_request_deny(request);
    }
    // TRUE tells WebKit the request was answered here, by the allow or deny above, so its default
    // handler does not run as well.
    return TRUE;
}

// Asks the window event handler whether the window may close. The handler gets the event by
// reference and sets prevent_close to refuse: TRUE then stops the signal and GTK keeps the window.
// With no core or no handler the answer is FALSE, and closing goes on.
gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
    auto* signals = static_cast<WindowSignals*>(data);
    auto core = signals->core.lock();
    if (!core || !core->window_event_handler) return FALSE;
    WindowEvent event{WindowEventKind::CloseRequested, *signals->window};
    core->window_event_handler(AppHandle{core}, event);
    return event.prevent_close ? TRUE : FALSE;
}

// Serves both focus signals; focus->in tells which one came. It returns FALSE in every case so
// that GTK's own focus handling still runs.
gboolean on_focus_change(GtkWidget*, GdkEventFocus* focus, gpointer data) {
    auto* signals = static_cast<WindowSignals*>(data);
    auto core = signals->core.lock();
    if (!core || !core->window_event_handler) return FALSE;
    WindowEvent event{focus->in ? WindowEventKind::Focused : WindowEventKind::Unfocused, *signals->window};
    core->window_event_handler(AppHandle{core}, event);
    return FALSE;
}

// The standard application menu, reached through its usual accelerators. Edit commands
// (undo, redo, cut, copy, paste, select all) are the web view's own.
void add_accelerator(GtkAccelGroup* group, const char* accelerator, GCallback action, gpointer data) {
    guint key = 0;
    GdkModifierType modifiers{};
    // Splits the text into a key and modifiers: "<Control>q" gives the key q with the Control
    // mask. The closure does not own `data` (its destroy function is null), so the WindowSignals
    // must outlive the accelerator group.
    gtk_accelerator_parse(accelerator, &key, &modifiers);
    gtk_accel_group_connect(group, key, modifiers, GTK_ACCEL_VISIBLE, g_cclosure_new(action, data, nullptr));
}

// Binds the menu's keys to one window. The actions are lambdas without captures because GTK takes
// plain function pointers; their state comes through the last argument, the window's
// WindowSignals. Returning TRUE marks the key as handled, so it is not passed on to the web view.
void install_app_menu(WindowSignals* signals) {
    GtkAccelGroup* group = gtk_accel_group_new();
    using Action = gboolean (*)(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer);
    const Action quit = [](GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) -> gboolean {
        if (auto core = static_cast<WindowSignals*>(data)->core.lock()) AppHandle{core}.exit(0);
        return TRUE;
    };
    const Action close_window = [](GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) -> gboolean {
        auto* window = static_cast<WindowSignals*>(data)->window;
        gboolean handled = FALSE;
        // Takes the same way as the window's close button, so on_delete_event can refuse here too.
        // GTK destroys a window only after an unhandled delete event from the window system, not
        // after a signal emitted by hand, so the window is hidden here instead. The handlers get a
        // null event.
        g_signal_emit_by_name(window->native(), "delete-event", nullptr, &handled);
        if (!handled) window->hide();
        return TRUE;
    };
    const Action fullscreen = [](GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) -> gboolean {
        auto* window = static_cast<WindowSignals*>(data)->window;
        window->set_fullscreen(!window->is_fullscreen());
        return TRUE;
    };
    const Action minimize = [](GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) -> gboolean {
        static_cast<WindowSignals*>(data)->window->minimize();
        return TRUE;
    };
    add_accelerator(group, "<Control>q", G_CALLBACK(quit), signals);
    add_accelerator(group, "<Control>w", G_CALLBACK(close_window), signals);
    add_accelerator(group, "F11", G_CALLBACK(fullscreen), signals);
    add_accelerator(group, "<Control><Shift>f", G_CALLBACK(fullscreen), signals);
    add_accelerator(group, "<Control>m", G_CALLBACK(minimize), signals);
    gtk_window_add_accel_group(signals->window->native(), group);
}

// Names the program to the WebDriver client and gives the session a view to drive. `data` is a
// plain pointer to the core, which must therefore outlive the web context.
void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* core = static_cast<AppCore*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, core->context.config.identity.product_name.c_str());
    const auto& version = core->context.config.identity.version;
    webkit_application_info_set_version(info, version.major, version.minor, version.patch);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    // The session gets the first window's existing view instead of a new one, or null while there
    // is no window. WebKit accepts only a view built with is-controlled-by-automation, which
    // create_window sets under the same option.
    g_signal_connect(session, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer user) -> WebKitWebView* {
                         auto* app = static_cast<AppCore*>(user);
                         auto* window = app->windows.empty() ? nullptr : as_web_view_window(app->windows.front().get());
                         return window != nullptr ? window->web_view() : nullptr;
                     }),
                     core);
}

// Blocks up to 4 MiB (a bridge call's strings, a decoded asset) come from the heap, and what is
// freed stays there, up to 8 MiB, for the next: a block taken anew from the system has its pages
// faulted in on first touch, about 4 ms a MiB on some virtual machines.
void keep_freed_heap() {
    // 4 << 20 is 4,194,304 bytes: larger requests still get their own mapping, returned to the
    // system when freed. Setting either threshold also turns off glibc's own adjusting of both.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

// Without a GPU render node, OpenGL is Mesa's software renderer, and loading it maps LLVM: about
// 25 MB in each process that does. The views paint without compositing there (see create_window),
// so the program's own process needs no GL: GTK is told not to set it up, and WebKit neither to
// look for a DMA-BUF renderer nor to ask EGL which render node to hand the web process (there is
// none, so it is given /dev/null). Read when GTK and WebKit start; values already set are kept.
void keep_gl_out_without_gpu() {
    // Must run before gtk_init_check, and before other threads start, since setenv must not race
    // with threads that read the environment.
    if (platform::has_gpu_render_node()) return;
    setenv("GDK_GL", "disable", 0);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", 0);
}

// Builds the one web context that all the views share. Website data and cache go in a "webview"
// folder below the application's own directories, for example ~/.local/share/<identifier>/webview.
// The caller owns the returned reference; build keeps it in the core.
WebKitWebContext* make_web_context(AppCore& core) {
    const auto& identifier = core.context.config.identity.identifier;
    const auto data_dir = (app_data_dir(identifier) / "webview").string();
    const auto cache_dir = (app_cache_dir(identifier) / "webview").string();
    base::GObjectPtr<WebKitWebsiteDataManager> data_manager{WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr))};
    WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(data_manager.get());
    // Without its extension no page gets the bridge.
    const auto extension_dir = web_process_extension_dir(app_cache_dir(identifier));
    if (const auto installed = install_web_process_extension(extension_dir); installed.ok()) {
        // WebKit reads this directory when it starts a web process, so it must be set before the
        // first view loads anything.
        webkit_web_context_set_web_extensions_directory(web_context, extension_dir.c_str());
    } else {
        // Not fatal: pages still load, but the bridge script finds no call function and returns
        // without defining window.__OXEL_BRIDGE__.
        base::logging::error("shell", "the bridge's web-process extension is not installed: " + installed.message());
    }
    register_asset_scheme(web_context, *core.context.assets);
    if (core.options.automation) {
        webkit_web_context_set_automation_allowed(web_context, TRUE);
        g_signal_connect(web_context, "automation-started", G_CALLBACK(on_automation_started), &core);
    }
    return web_context;
}

// Builds a window in a fixed order: bridge, view, settings, signals, plug-in hooks, and the page
// load last, so that nothing a page does comes before its handlers. Main thread only, as GTK
// requires. The returned reference stays valid because the core owns the window.
WebViewWindow& create_window(const std::shared_ptr<AppCore>& core, const app_context::WindowConfig& config) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // The bridge comes before the view so that its script is already in the content manager when
    // the first document starts. Its route holds the core weakly: the core owns the window and the
    // window owns the bridge, so a shared pointer would form a cycle.
    auto bridge = std::make_unique<Bridge>(
        [weak = std::weak_ptr<AppCore>(core)](PageCall call) { detail::route_page_call(weak, std::move(call)); },
        config.label, content);
    // These properties can be set only while the view is being constructed, hence g_object_new
    // instead of setters.
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", core->web_context,
                                              "user-content-manager", content, "is-controlled-by-automation",
                                              core->options.automation ? TRUE : FALSE, nullptr));
    g_object_unref(content);  // the view keeps it
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_developer_extras(settings, config.devtools.value_or(false));
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    webkit_settings_set_enable_media_stream(settings, TRUE);
    // Compositing drawn by a software OpenGL costs more memory and time than WebKit's own painting.
    if (!platform::has_gpu_render_node()) {
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    // Connected before any load starts, so the bridge sees the first page's load events and its
    // socket message.
    bridge->attach(view);

    auto owned = std::make_unique<WebViewWindow>(config, view, std::move(bridge));
    auto& window = *owned;
    core->windows.push_back(std::move(owned));
    // Both lists hold unique pointers, so `window` and `signals` keep their addresses when a later
    // window makes the vectors grow. The handlers below depend on that.
    auto* signals = core->window_signals.emplace_back(std::make_unique<WindowSignals>(core, &window)).get();
    detail::attach_navigation_policy(view, signals);
    g_signal_connect(view, "create", G_CALLBACK(on_create), signals);
    g_signal_connect(view, "close", G_CALLBACK(on_close), signals);
    g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), signals);
    g_signal_connect(window.native(), "delete-event", G_CALLBACK(on_delete_event), signals);
    g_signal_connect(window.native(), "focus-in-event", G_CALLBACK(on_focus_change), signals);
    g_signal_connect(window.native(), "focus-out-event", G_CALLBACK(on_focus_change), signals);
    install_app_menu(signals);

    // The window is already in core->windows, so a hook can find it by label, and its page has not
    // been asked for yet.
    for (auto& plugin : core->plugins) {
        if (plugin.window_created) plugin.window_created(window);
    }
    const auto url = std::string(asset_origin) + "/" + config.url;
    core->top_frame_rule->apply(view, [&window, url] { window.load(url); });
    if (config.visible) {
        window.show();
        if (config.focus) window.set_focus();
    }
    return window;
}

// First work inside the event loop: creates the configured windows, except those with `create`
// off, then waits for the rule to settle before running the setup hook and reporting Ready.
void start_loop(const std::shared_ptr<AppCore>& core) {
    for (const auto& config : core->context.config.app.windows) {
        if (config.create) create_window(core, config);
    }
    // After the windows' pages have started loading, as the rule lets them.
    core->top_frame_rule->when_settled([core] {
        // Ready is sent only after the hook succeeds, or when there is none. A failure ends the
        // process with status 1 through std::exit, without the exit hooks that AppHandle::exit
        // runs.
        if (core->setup_hook) {
            const auto status = core->setup_hook(AppHandle{core});
            if (!status.ok()) {
                std::fprintf(stderr, "error while setting up the application: %s\n", status.message().c_str());
                std::exit(1);
            }
        }
        if (core->run_event_handler) core->run_event_handler(AppHandle{core}, RunEvent::Ready);
    });
}

// The application's own commands get no prefix; those of a plug-in get its name, so "message" of
// "dialog" is called as "plugin:dialog|message", the name the bridge script uses for alerts. The
// first failure stops the loop and is thrown as a BuildError.
void register_commands(CommandTable& table, const std::vector<Command>& own, const std::vector<Plugin>& plugins) {
    auto status = table.add_all("", own);
    for (auto plugin = plugins.begin(); status.ok() && plugin != plugins.end(); ++plugin) {
        status = table.add_all("plugin:" + plugin->name + "|", plugin->commands);
    }
    if (!status.ok()) throw BuildError(status.message());
}

}  // namespace

namespace detail {

// The locked pointer keeps the core alive during routing. The responder moves along with the call,
// so whoever ends up holding it gives the answer; if the core is gone, the rejection settles the
// page's promise, which would otherwise stay pending.
void route_page_call(const std::weak_ptr<AppCore>& weak_core, PageCall call) {
    const auto core = weak_core.lock();
    if (!core) {
        call.responder.reject("the application is shutting down");
        return;
    }
    route_call(core->commands, core->context.capabilities, core->runtime,
               CommandCall{std::move(call.name), std::move(call.args), std::move(call.window_label),
                           std::move(call.page_url), AppHandle{core}, std::move(call.responder)});
}

}  // namespace detail

// Sends the event to the windows in order and stops at the first that fails, so later ones do not
// get it. From another thread the event and payload are copied into a task: success then means
// only that the task was queued, and the later result is dropped.
base::Status AppHandle::emit(const std::string& event, const nlohmann::json& payload) const {
    if (!core_->on_main_thread()) {
        return run_on_main_thread([core = core_, event, payload] { (void)AppHandle{core}.emit(event, payload); });
    }
    if (core_->windows.empty()) return base::Status::failure("no window to emit " + event + " to");
    for (auto& window : core_->windows) {
        const auto status = window->emit(event, payload);
        if (!status.ok()) return status;
    }
    return base::Status::success();
}

base::Status AppHandle::run_on_main_thread(std::function<void()> task) const {
    if (core_->on_main_thread()) {
        task();
        return base::Status::success();
    }
    // Cleared by exit before the plug-ins' exit hooks run. Only other threads are refused, since a
    // task from the main thread has already run above.
    if (!core_->accepting_tasks) return base::Status::failure("the event loop takes no more tasks");
    // GLib passes a single plain pointer, so the task goes on the heap; the deleter given along
    // with it frees it.
    auto* boxed = new std::function<void()>(std::move(task));
    post_to_main_loop(
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    return base::Status::success();
}

// Returns the first window with this label. The core keeps ownership, so the caller must not
// delete it.
Window* AppHandle::get_window(std::string_view label) const {
    for (auto& window : core_->windows) {
        if (window->label() == label) return window.get();
    }
    return nullptr;
}

const app_context::AppContext& AppHandle::context() const { return core_->context; }

WorkerPool& AppHandle::runtime() const { return core_->runtime; }

// Main-thread order: ExitRequested while tasks are still taken, then no more tasks, then the
// plug-ins' exit hooks in the order they were added, then Exit.
void AppHandle::exit(int status) const {
    if (!core_->on_main_thread()) {
        (void)run_on_main_thread([core = core_, status] { AppHandle{core}.exit(status); });
        // Normally the main thread ends the process during this wait. If it is blocked or takes no
        // more tasks, this thread ends the process itself after five seconds, without the hooks.
        std::this_thread::sleep_for(std::chrono::seconds(5));
        _exit(status);
    }
    if (core_->run_event_handler) core_->run_event_handler(*this, RunEvent::ExitRequested);
    core_->accepting_tasks = false;
    for (auto& plugin : core_->plugins) {
        if (plugin.exit) plugin.exit(*this);
    }
    if (core_->run_event_handler) core_->run_event_handler(*this, RunEvent::Exit);
    // _exit runs no atexit handlers or static destructors and flushes no stdio buffers, so
    // buffered output has to be written out first.
    std::fflush(nullptr);
    _exit(status);
}

// Adds to the list, and the order is kept: setup, window_created and exit hooks run in it.
Builder& Builder::plugin(Plugin plugin) {
    plugins_.push_back(std::move(plugin));
    return *this;
}

// Replaces the whole list, so a second call drops the commands of the first.
Builder& Builder::commands(std::vector<Command> commands) {
    commands_ = std::move(commands);
    return *this;
}

Builder& Builder::on_window_event(WindowEventHandler handler) {
    window_event_handler_ = std::move(handler);
    return *this;
}

Builder& Builder::setup(SetupHook hook) {
    setup_hook_ = std::move(hook);
    return *this;
}

Builder& Builder::options(ShellOptions options) {
    options_ = options;
    return *this;
}

// Moves the plug-ins and hooks into a new core and prepares everything but the windows, which
// App::run creates. A builder is therefore good for one build. Throws BuildError when there is no
// display or a command cannot be registered.
App Builder::build(app_context::AppContext context) {
    keep_freed_heap();
    keep_gl_out_without_gpu();
    if (!gtk_init_check(nullptr, nullptr)) throw BuildError("cannot open display");
    // The core records the constructing thread as the main thread, so build and run must be called
    // on the same one.
    auto core = std::make_shared<AppCore>(std::move(context));
    core->plugins = std::move(plugins_);
    register_commands(core->commands, commands_, core->plugins);
    core->window_event_handler = std::move(window_event_handler_);
    core->setup_hook = std::move(setup_hook_);
    core->options = options_;
    // No page loads before the top frame's rule is in place; it compiles while the plug-ins set up.
    core->top_frame_rule = std::make_shared<detail::TopFrameRule>(
        app_cache_dir(core->context.config.identity.identifier) / "webview" / "content-rules");
    for (auto& plugin : core->plugins) {
        if (!plugin.setup) continue;
        // A plug-in without a section in the configuration gets a null JSON value.
        const auto settings = core->context.config.plugins.find(plugin.name);
        plugin.setup(AppHandle{core},
                     settings != core->context.config.plugins.end() ? settings->second : nlohmann::json{});
    }
    // Needs core->options, set above, to know whether to allow automation.
    core->web_context = make_web_context(*core);
    return App{core};
}

void App::run(RunEventHandler on_run_event) {
    core_->run_event_handler = std::move(on_run_event);
    // The loop's callback takes a plain pointer, so a shared pointer to the core is boxed for it
    // and deleted once start_loop has run.
    auto* starter = new std::shared_ptr<AppCore>(core_);
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            start_loop(*static_cast<std::shared_ptr<AppCore>*>(data));
            return G_SOURCE_REMOVE;
        },
        starter, [](gpointer data) { delete static_cast<std::shared_ptr<AppCore>*>(data); });
    gtk_main();
    // Reached when something quits the GTK loop. exit does not return, so neither does run.
    AppHandle{core_}.exit(0);
}

}  // namespace shell
