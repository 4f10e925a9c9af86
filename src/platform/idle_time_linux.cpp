// Idle time on Linux: the X server's screen-saver extension counts the time since the last input.
// The display connection is opened on first use and kept; use one instance from one thread at a time.

#include "platform/idle_time.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <memory>

namespace platform {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};

class LinuxIdleTime final : public IdleTime {
public:
    double idle_seconds() override {
        if (!display_) {
            display_.reset(XOpenDisplay(nullptr));
        }
        if (!display_) {
            return -1;
        }
        int event_base = 0;
        int error_base = 0;
        if (!XScreenSaverQueryExtension(display_.get(), &event_base, &error_base)) {
            return -1;
        }
        const std::unique_ptr<XScreenSaverInfo, XFreeDeleter> info(XScreenSaverAllocInfo());
        if (!info || !XScreenSaverQueryInfo(display_.get(), DefaultRootWindow(display_.get()), info.get())) {
            return -1;
        }
        return static_cast<double>(info->idle) / 1000.0;
    }

private:
    std::unique_ptr<Display, DisplayCloser> display_;
};

}  // namespace

std::unique_ptr<IdleTime> make_linux_idle_time() {
    return std::make_unique<LinuxIdleTime>();
}

}  // namespace platform
