#pragma once
// The program's page commands, answered over the bridge.

#include "shell/command.hpp"

namespace platform {
class DockTile;
class IdleTime;
class SystemOpener;
}  // namespace platform

namespace app_lib {

struct PlatformServices {
    platform::DockTile& dock_tile;
    platform::SystemOpener& opener;
    platform::IdleTime& idle_time;
};

// True when the name is one of the program's commands (the call is then answered).
bool dispatch_command(const PlatformServices& platform, shell::CommandCall& call);

}  // namespace app_lib
