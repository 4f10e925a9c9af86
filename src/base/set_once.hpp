#pragma once
// A cell filled at most once and afterwards only read, without a lock. The first filling wins;
// a value offered to a filled cell is dropped.

#include <atomic>
#include <optional>
#include <utility>

namespace base {

template <class T>
class SetOnce {
public:
    // True when the value went in; false (and the value dropped) when the cell is already filled.
    bool set(T value) {
        State expected = State::empty;
        if (!state_.compare_exchange_strong(expected, State::filling, std::memory_order_acquire)) return false;
        value_.emplace(std::move(value));
        state_.store(State::filled, std::memory_order_release);
        return true;
    }

    // The value once it is in; nullptr before, and while the first filling is under way.
    const T* get() const { return state_.load(std::memory_order_acquire) == State::filled ? &*value_ : nullptr; }

private:
    enum class State { empty, filling, filled };
    std::atomic<State> state_{State::empty};
    std::optional<T> value_;
};

}  // namespace base
