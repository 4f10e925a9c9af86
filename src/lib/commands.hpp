#pragma once
// The program's page commands, answered over the bridge.

#include "shell/engine/command.hpp"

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

// True when the name is one of the program's commands (the call is then answered). The services
// must outlive the answers of the asynchronous commands.
bool dispatch_command(const PlatformServices& platform, shell::CommandCall& call);

}  // namespace app_lib
