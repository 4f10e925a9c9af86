#pragma once
// Queues work to the main thread's event loop, from any thread, also before the loop runs.

#include <glib.h>

namespace shell {

// Runs `run(data)` once on the main loop, then `release(data)` there; `release` also runs
// when the loop is gone without running the task.
inline void post_to_main_loop(GSourceFunc run, gpointer data, GDestroyNotify release) {
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, run, data, release);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

}  // namespace shell
