#pragma once
// The asynchronous runtime: a small pool of worker threads and a one-shot channel
// that carries one result from a completion callback to whoever waits for it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace shell {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void spawn(std::function<void()> task);

private:
    // Shared with the workers, so that one of them may outlive the pool it ends.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> tasks;
        bool stopping = false;
    };
    static void work(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::vector<std::thread> threads_;
};

template <class T>
class OneShot {
    struct Slot {
        std::mutex mutex;
        std::condition_variable ready;
        std::optional<T> value;
        bool sender_gone = false;
    };

public:
    class Sender {
    public:
        explicit Sender(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
        Sender(Sender&&) noexcept = default;
        Sender& operator=(Sender&&) noexcept = default;
        ~Sender() { close(); }

        void send(T value) {
            if (!slot_) return;
            {
                std::lock_guard lock(slot_->mutex);
                slot_->value = std::move(value);
            }
            slot_->ready.notify_all();
            slot_.reset();
        }

    private:
        void close() {
            if (!slot_) return;
            {
                std::lock_guard lock(slot_->mutex);
                slot_->sender_gone = true;
            }
            slot_->ready.notify_all();
            slot_.reset();
        }
        std::shared_ptr<Slot> slot_;
    };

    class Receiver {
    public:
        explicit Receiver(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}

        // The value, or nothing when the sender went away without sending.
        std::optional<T> wait() {
            std::unique_lock lock(slot_->mutex);
            slot_->ready.wait(lock, [&] { return slot_->value || slot_->sender_gone; });
            return std::move(slot_->value);
        }

        std::optional<T> wait_for(std::chrono::milliseconds timeout) {
            std::unique_lock lock(slot_->mutex);
            slot_->ready.wait_for(lock, timeout, [&] { return slot_->value || slot_->sender_gone; });
            return std::move(slot_->value);
        }

    private:
        std::shared_ptr<Slot> slot_;
    };

    static std::pair<Sender, Receiver> channel() {
        auto slot = std::make_shared<Slot>();
        return {Sender{slot}, Receiver{slot}};
    }
};

}  // namespace shell
