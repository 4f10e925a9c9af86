#pragma once
// Idle time for tests: answers `seconds` (-1 stands for a session that cannot tell).

#include "platform/idle_time.hpp"

namespace platform {

class FakeIdleTime final : public IdleTime {
public:
    explicit FakeIdleTime(double seconds_to_answer = 0) : seconds(seconds_to_answer) {}

    double idle_seconds() override { return seconds; }

    double seconds;
};

}  // namespace platform
