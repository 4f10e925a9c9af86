#pragma once

#include "context/config_record.hpp"

namespace app_lib {

// Registers the plug-ins, builds the context and the shell, runs the event loop. Never returns.
// `replaced_plugin_settings` replaces the built-in settings of the plug-ins it names; only test
// programs pass any (the program-level update test points the updater at its own server).
[[noreturn]] void run(app_context::PluginSettings replaced_plugin_settings = {});

}  // namespace app_lib
