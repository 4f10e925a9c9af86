#include "notifications/notification_sound.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace notifications {

namespace {

std::filesystem::path directory_from(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

bool write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Created exclusively and without following a link, so that a file or link someone else put at
// the path in a shared directory is never written through. A file left half-written is removed,
// or every later call would find it and never write the clip again.
bool write_clip(const std::filesystem::path& file, const app_context::AssetTable& assets) {
    const auto clip = assets.lookup_asset(notification_clip_asset);
    if (!clip) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = write_all(fd, *clip);
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    ::unlink(file.c_str());
    return false;
}

}  // namespace

std::filesystem::path temporary_directory() {
    for (const char* variable : {"TMPDIR", "XDG_RUNTIME_DIR"}) {
        if (auto directory = directory_from(variable); !directory.empty()) return directory;
    }
    return "/tmp";
}

bool NotificationSound::play(platform::SoundPlayer& player, const std::filesystem::path& directory,
                             const app_context::AssetTable& assets) {
    std::lock_guard lock(mutex_);
    if (!sound_) {
        const std::filesystem::path file = directory / sound_file_name;
        std::error_code unreadable;
        if (!std::filesystem::exists(file, unreadable) && !write_clip(file, assets)) return false;
        sound_ = player.load(file);
        if (!sound_) return false;
    }
    sound_->stop();
    sound_->play();
    return true;
}

}  // namespace notifications
