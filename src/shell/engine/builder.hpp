#pragma once
// Assembles the shell from plug-ins and hooks, builds it from the application context,
// and runs the event loop on the main thread.

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "shell/engine/app_handle.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin.hpp"

namespace app_context {
struct AppContext;
}

namespace shell {

class Window;

enum class WindowEventKind { CloseRequested, Focused, Unfocused };

struct WindowEvent {
    WindowEventKind kind;
    Window& window;
    bool prevent_close = false;  // set by the hook to veto a close request
};

// Reopen: the application was activated again while no window is visible.
enum class RunEvent { Ready, Reopen, ExitRequested, Exit };

using WindowEventHandler = std::function<void(AppHandle, WindowEvent&)>;
using SetupHook = std::function<base::Status(AppHandle)>;
using RunEventHandler = std::function<void(AppHandle, RunEvent)>;

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ShellOptions {
    bool automation = false;  // started by a WebDriver session
};

class App {
public:
    explicit App(std::shared_ptr<detail::AppCore> core) : core_(std::move(core)) {}
    AppHandle handle() const { return AppHandle{core_}; }
    [[noreturn]] void run(RunEventHandler on_run_event);

private:
    std::shared_ptr<detail::AppCore> core_;
};

class Builder {
public:
    Builder& plugin(Plugin plugin);
    // The program's own commands, beside the plug-ins'.
    Builder& commands(std::vector<Command> commands);
    Builder& on_window_event(WindowEventHandler handler);
    Builder& setup(SetupHook hook);
    Builder& options(ShellOptions options);

    // Throws BuildError when the shell cannot be built (no display, a command name registered
    // twice).
    App build(app_context::AppContext context);

private:
    std::vector<Plugin> plugins_;
    std::vector<Command> commands_;
    WindowEventHandler window_event_handler_;
    SetupHook setup_hook_;
    ShellOptions options_;
};

}  // namespace shell
