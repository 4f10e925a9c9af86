#pragma once

namespace app_lib {

// Registers the plug-ins, builds the context and the shell, runs the event loop. Never returns.
[[noreturn]] void run();

}  // namespace app_lib
