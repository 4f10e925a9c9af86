#pragma once
// The system sound player: loads a sound file once, then stops and plays it as often as asked.

#include <filesystem>
#include <memory>

namespace platform {

class Sound {
public:
    virtual ~Sound() = default;
    // Back to the start; nothing when it is not playing.
    virtual void stop() = 0;
    // Starts playing and returns without waiting for the end.
    virtual void play() = 0;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Nothing when the file cannot be read or is not a sound the player can play.
    virtual std::unique_ptr<Sound> load(const std::filesystem::path& file) = 0;
};

// GStreamer's playbin on the desktop's audio output.
std::unique_ptr<SoundPlayer> make_gstreamer_sound_player();

}  // namespace platform
