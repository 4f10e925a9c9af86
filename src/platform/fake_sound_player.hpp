#pragma once
// A sound player for tests: loads what `loadable` allows and records every load and call.

#include "platform/sound_player.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class FakeSoundPlayer final : public SoundPlayer {
public:
    std::unique_ptr<Sound> load(const std::filesystem::path& file) override {
        loads.push_back(file);
        if (!loadable) return nullptr;
        return std::make_unique<RecordingSound>(calls);
    }

    bool loadable = true;
    std::vector<std::filesystem::path> loads;
    // "stop" and "play", of every sound it made, in order; shared with sounds that outlive it.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

private:
    class RecordingSound final : public Sound {
    public:
        explicit RecordingSound(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}
        void stop() override { calls_->emplace_back("stop"); }
        void play() override { calls_->emplace_back("play"); }

    private:
        std::shared_ptr<std::vector<std::string>> calls_;
    };
};

}  // namespace platform
