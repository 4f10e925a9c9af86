#pragma once
// The "updater" plug-in: the self-updater behind "plugin:updater|check", "download",
// "install" and "download_and_install" (see updater.hpp and docs/bridge.md).

#include <functional>
#include <memory>
#include <vector>

#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin.hpp"

namespace shell {

namespace updater {
class Updater;
}

// The updater the commands work on; throws CommandFailure when there is none.
using UpdaterOf = std::function<std::shared_ptr<updater::Updater>()>;

// The plug-in's commands, for the command table. They run on a worker: they wait on the network.
std::vector<Command> updater_commands(UpdaterOf updater);

Plugin updater_plugin();

}  // namespace shell
