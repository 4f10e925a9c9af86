/*
 * Runs the builder on a thread with a larger stack while the caller waits. The job lives on the
 * caller's stack and is shared by both threads without a lock, because the caller touches it again
 * only after the join. An empty result tells the caller that the builder threw.
 */
#include "context/startup_thread.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace app_context {
namespace {

constexpr std::size_t startup_stack_size = 8 * 1024 * 1024;
constexpr int fatal_exit_status = 101;

struct StartupJob {
    std::function<AppContext()> builder;
    std::optional<AppContext> result;  // empty when the builder threw
};

void* run_startup_job(void* arg) {
    auto& job = *static_cast<StartupJob*>(arg);
    try {
        job.result = job.builder();
    } catch (...) {
        // An exception leaving the thread's start function would terminate the process before the
        // caller could print its message and exit with its own status.
        job.result.reset();
    }
    return nullptr;
}

[[noreturn]] void die(const char* line) {
    std::fputs(line, stderr);
    std::exit(fatal_exit_status);
}

}  // namespace

AppContext build_context_on_startup_thread(std::function<AppContext()> builder) {
    StartupJob job{.builder = std::move(builder), .result = std::nullopt};

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_t thread;
    const bool created = pthread_attr_setstacksize(&attr, startup_stack_size) == 0 &&
                         pthread_create(&thread, &attr, run_startup_job, &job) == 0;
    pthread_attr_destroy(&attr);
    if (!created) die("unable to create thread with 8MiB stack\n");

    pthread_join(thread, nullptr);
    if (!job.result) die("error: the generated application context failed during its creation\n");
    return std::move(*job.result);
}

}  // namespace app_context
