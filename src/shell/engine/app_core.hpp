#pragma once
// Internal state of the running shell, shared by every AppHandle copy.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "context/app_context.hpp"
#include "shell/engine/bridge.hpp"
#include "shell/engine/builder.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/runtime.hpp"
#include "shell/engine/web_view_window.hpp"

typedef struct _WebKitWebContext WebKitWebContext;

namespace shell::detail {

struct AppCore;
class TopFrameRule;

// What a window's signal handlers get: the core without keeping it alive, and the window.
struct WindowSignals {
    WindowSignals(std::weak_ptr<AppCore> app_core, WebViewWindow* signalled) : core(std::move(app_core)), window(signalled) {}
    std::weak_ptr<AppCore> core;
    WebViewWindow* window;
};

struct AppCore {
    explicit AppCore(app_context::AppContext app_context) : context(std::move(app_context)) {}

    const app_context::AppContext context;
    std::vector<Plugin> plugins;
    CommandTable commands;
    WindowEventHandler window_event_handler;
    SetupHook setup_hook;
    RunEventHandler run_event_handler;
    ShellOptions options;

    std::thread::id main_thread = std::this_thread::get_id();
    std::atomic<bool> accepting_tasks{true};
    WorkerPool runtime{4};

    WebKitWebContext* web_context = nullptr;  // lives as long as the process
    std::shared_ptr<TopFrameRule> top_frame_rule;  // set when the shell is built
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<WindowSignals>> window_signals;  // as long as the windows: the process

    bool on_main_thread() const { return std::this_thread::get_id() == main_thread; }
};

// Routes a page's call to the command table; rejected once the shell is gone.
void route_page_call(const std::weak_ptr<AppCore>& core, PageCall call);

}  // namespace shell::detail
