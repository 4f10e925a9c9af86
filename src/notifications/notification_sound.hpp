#pragma once
// The notification sound: the built-in clip, written once as a file in the temporary directory,
// loaded once by the sound player, then stopped and played on every call.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "context/asset_table.hpp"
#include "platform/sound_player.hpp"

namespace notifications {

// The page's own notification sound, the same bytes.
inline constexpr std::string_view notification_clip_asset = "/SFX/quillon-new-notification-3-398649.mp3";
inline constexpr std::string_view sound_file_name = "oxel-notification.mp3";

// TMPDIR, else the per-user runtime directory, else "/tmp".
std::filesystem::path temporary_directory();

class NotificationSound {
public:
    // True when the sound was started. The first call that finds no file in `directory` writes
    // the clip there; whatever is already at the path is used as it is. Until a load succeeds,
    // every call tries again; afterwards the file is never touched.
    bool play(platform::SoundPlayer& player, const std::filesystem::path& directory,
              const app_context::AssetTable& assets);

private:
    std::mutex mutex_;  // held from the check to the play
    std::unique_ptr<platform::Sound> sound_;
};

}  // namespace notifications
