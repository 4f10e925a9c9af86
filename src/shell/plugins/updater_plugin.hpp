#pragma once
// The "updater" plug-in: the self-updater behind "plugin:updater|check", "download",
// "install" and "download_and_install" (see updater.hpp and docs/bridge.md).

#include "shell/engine/plugin.hpp"

namespace shell {

Plugin updater_plugin();

}  // namespace shell
