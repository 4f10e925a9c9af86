#pragma once
// The program's page commands, answered over the bridge.

#include <vector>

#include "shell/engine/command_table.hpp"

namespace platform {
class DockTile;
class IdleTime;
class SoundPlayer;
class SystemOpener;
class UserNotificationCenter;
}  // namespace platform

namespace app_lib {

struct PlatformServices {
    platform::DockTile& dock_tile;
    platform::SystemOpener& opener;
    platform::IdleTime& idle_time;
    platform::UserNotificationCenter& notification_center;
    platform::SoundPlayer& sound_player;
};

// The program's eleven page commands, for the shell's command table. The services must outlive
// the table.
std::vector<shell::Command> page_commands(const PlatformServices& platform);

}  // namespace app_lib
