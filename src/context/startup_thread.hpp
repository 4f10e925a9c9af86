#pragma once
// Runs the context builder on a thread of its own with an 8 MiB stack.

#include <functional>

#include "context/app_context.hpp"

namespace app_context {

// Answers the builder's context once the thread has been joined. Ends the
// process with status 101 when the thread cannot be created or the builder
// throws.
AppContext build_context_on_startup_thread(std::function<AppContext()> builder);

}  // namespace app_context
