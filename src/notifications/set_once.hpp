#pragma once
// A cell filled at most once and afterwards only read, without a lock. The first filling wins;
// a later offer leaves the cell as it is and hands the offered value back.

#include <atomic>
#include <optional>
#include <utility>

namespace notifications {

template <class T>
class SetOnce {
public:
    // Nothing when the value went in; otherwise the value, given back.
    std::optional<T> set(T value) {
        State expected = State::empty;
        if (!state_.compare_exchange_strong(expected, State::filling, std::memory_order_acquire)) {
            return value;
        }
        value_.emplace(std::move(value));
        state_.store(State::filled, std::memory_order_release);
        return std::nullopt;
    }

    // The value once it is in; nullptr before, and while the first filling is under way.
    const T* get() const {
        return state_.load(std::memory_order_acquire) == State::filled ? &*value_ : nullptr;
    }

private:
    enum class State { empty, filling, filled };
    std::atomic<State> state_{State::empty};
    std::optional<T> value_;
};

}  // namespace notifications
