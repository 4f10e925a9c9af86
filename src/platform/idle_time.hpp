#pragma once
// Seconds since the last user input of any kind in the session.

#include <memory>

namespace platform {

class IdleTime {
public:
    virtual ~IdleTime() = default;
    // -1 when the session cannot tell.
    virtual double idle_seconds() = 0;
};

std::unique_ptr<IdleTime> make_linux_idle_time();

}  // namespace platform
