#pragma once
// The shell's handle to the running application: cheap to copy, usable from any thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/status.hpp"

namespace app_context {
struct AppContext;
}

namespace shell {

class Window;
class WorkerPool;

namespace detail {
struct AppCore;
}

class AppHandle {
public:
    explicit AppHandle(std::shared_ptr<detail::AppCore> core) : core_(std::move(core)) {}

    // Delivers the event to the page's listeners; queued while a new page is loading.
    base::Status emit(const std::string& event, const nlohmann::json& payload) const;

    // Runs at once on the main thread, else queued to the event loop; refused once the loop is gone.
    base::Status run_on_main_thread(std::function<void()> task) const;

    // Main thread only; nullptr when there is no such window.
    Window* get_window(std::string_view label) const;

    const app_context::AppContext& context() const;
    WorkerPool& runtime() const;

    // Ends the process after the exit hooks of the plug-ins ran.
    [[noreturn]] void exit(int status) const;

private:
    std::shared_ptr<detail::AppCore> core_;
};

}  // namespace shell
