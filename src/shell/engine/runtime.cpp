/*
 * Runs queued tasks on a fixed set of threads, in the order they were queued; destroying the pool
 * lets the workers finish what is queued before they end.
 */
#include "shell/engine/runtime.hpp"

namespace shell {

WorkerPool::WorkerPool(unsigned threads) {
    // Captures the shared queue, not the pool, because a detached worker still reads it after the
    // pool is gone.
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([queue = queue_] { work(queue); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wake.notify_all();
    for (auto& thread : threads_) {
        // The last handle to the pool can go on one of its own workers, which cannot join itself.
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
}

void WorkerPool::spawn(std::function<void()> task) {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->tasks.push_back(std::move(task));
    }
    queue_->wake.notify_one();
}

void WorkerPool::work(const std::shared_ptr<Queue>& queue) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(queue->mutex);
            queue->wake.wait(lock, [&] { return queue->stopping || !queue->tasks.empty(); });
            // Reached with an empty queue only when stopping, so tasks queued before the stop
            // still run.
            if (queue->tasks.empty()) return;
            task = std::move(queue->tasks.front());
            queue->tasks.pop_front();
        }
        // Runs unlocked, so a task may itself call spawn.
        task();
    }
}

}  // namespace shell
