#pragma once

#include "context/asset_table.hpp"
#include "context/config_record.hpp"

namespace app_lib {

// Registers the plug-ins, builds the context and the shell, runs the event loop. Never returns.
// `replaced_plugin_settings` replaces the built-in settings of the plug-ins it names; only test
// programs pass any (the program-level update test points the updater at its own server).
// `page` is the table of the page the program serves; test programs serve a page of their own.
[[noreturn]] void run(app_context::PluginSettings replaced_plugin_settings = {},
                      app_context::AssetTableData page = app_context::built_in_asset_data());

}  // namespace app_lib
