// The notification sound: the clip written once into the temporary directory, what is already
// there used as it is, and GStreamer's player on real files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "context/asset_table.hpp"
#include "notifications/notification_sound.hpp"
#include "platform/fake_sound_player.hpp"
#include "platform/sound_player.hpp"
#include "test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
// opened gives an empty vector, not an error.
Bytes read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The reference directory points into temporary, so temporary has to stay declared before it.
class NotificationSoundTest : public ::testing::Test {
protected:
    NotificationSoundTest() {
        file = directory / "oxel-notification.mp3";
    }

    // Uses the fixture's one sound object, so what the first call loaded is still there for the
    // next.
    bool play() { return sound.play(player, directory, assets); }

    test_kit::TemporaryDirectory temporary;
    const fs::path& directory = temporary.path();
    fs::path file;
    app_context::AssetTable assets{app_context::built_in_asset_data()};
    platform::FakeSoundPlayer player;
    notifications::NotificationSound sound;
};

TEST_F(NotificationSoundTest, FirstCallWritesExactlyTheClipAndLaterCallsOnlyStopAndPlay) {
    ASSERT_TRUE(play());
    const Bytes written = read_bytes(file);
    ASSERT_EQ(written.size(), 16'128u);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), (Bytes{0xFF, 0xFB, 0xD4, 0x44}));
    EXPECT_EQ(written, assets.lookup_asset(notifications::notification_clip_asset));

    // Removing the file between the calls shows whether the second one goes back to disk: it must
    // neither write the clip again nor load it a second time.
    fs::remove(file);
    EXPECT_TRUE(play());
    EXPECT_FALSE(fs::exists(file)) << "a loaded sound does not touch the file again";
    EXPECT_EQ(player.loads, std::vector<fs::path>{file});
    // A stop comes before each play, the very first included.
    EXPECT_EQ(*player.calls, (std::vector<std::string>{"stop", "play", "stop", "play"}));
}

TEST_F(NotificationSoundTest, WhateverIsAtThePathIsUsedUnchanged) {
    struct Case {
        bool loadable;
        bool answer;
    };
    for (const auto& [loadable, answer] : {Case{true, true}, Case{false, false}}) {
        // A new object per case, since one that had already loaded its sound would not try the
        // path again.
        notifications::NotificationSound fresh;
        write_text(file, "someone else's sound");
        player.loadable = loadable;
        player.loads.clear();
        EXPECT_EQ(fresh.play(player, directory, assets), answer);
        EXPECT_EQ(fresh.play(player, directory, assets), answer);
        // A successful load is kept, so two calls make one load. A failed load is not remembered,
        // so both calls try.
        EXPECT_EQ(player.loads.size(), loadable ? 1u : 2u) << "an unloadable file is tried again";
        const Bytes kept = read_bytes(file);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "someone else's sound");
    }
}

TEST_F(NotificationSoundTest, UnwritableDirectoryAnswersFalseUntilItCanBeWritten) {
    const fs::path blocked = directory / "tmp";
    // A regular file in place of the directory makes creating the clip fail for any user, even for
    // root, whom permission bits would not stop.
    write_text(blocked, "a file, not a directory");
    EXPECT_FALSE(sound.play(player, blocked, assets));
    EXPECT_TRUE(player.loads.empty());

    fs::remove(blocked);
    fs::create_directory(blocked);
    // The same sound object is used again: the earlier failure must not keep it from writing and
    // playing now.
    EXPECT_TRUE(sound.play(player, blocked, assets));
    EXPECT_EQ(read_bytes(blocked / "oxel-notification.mp3").size(), 16'128u);
}

TEST_F(NotificationSoundTest, PlantedLinkIsNeverWrittenThrough) {
    const fs::path target = directory / "victim";
    // The link points to a file that does not exist, so writing through it would create that file.
    // Its absence afterwards shows that the link was not followed.
    fs::create_symlink(target, file);
    EXPECT_FALSE(play());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(player.loads.empty());
}

TEST(TemporaryDirectory, TmpdirThenRuntimeDirectoryThenTmp) {
    struct Case {
        std::optional<std::string> tmpdir, runtime_dir;
        fs::path expected;
    };
    // TMPDIR wins when it has a value, an empty one counts as unset, then XDG_RUNTIME_DIR is
    // taken, and /tmp is the last resort.
    const Case cases[] = {
        {"/var/tmp/mine", "/run/user/1000", "/var/tmp/mine"},
        {std::nullopt, "/run/user/1000", "/run/user/1000"},
        {"", "/run/user/1000", "/run/user/1000"},
        {std::nullopt, std::nullopt, "/tmp"},
    };
    // Keeps unset and empty apart, as the cases need: nullopt removes the variable, while ""
    // leaves it set to nothing.
    const auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };
    // Copies the value at once, because the pointer from getenv may no longer be valid after a
    // later setenv or unsetenv.
    const auto read = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto tmpdir_before = read("TMPDIR");
    const auto runtime_dir_before = read("XDG_RUNTIME_DIR");
    for (const auto& [tmpdir, runtime_dir, expected] : cases) {
        put("TMPDIR", tmpdir);
        put("XDG_RUNTIME_DIR", runtime_dir);
        EXPECT_EQ(notifications::temporary_directory(), expected);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the last
    // case. The loop uses EXPECT and not ASSERT, so a mismatch still reaches these lines.
    put("TMPDIR", tmpdir_before);
    put("XDG_RUNTIME_DIR", runtime_dir_before);
}

TEST_F(NotificationSoundTest, GstreamerPlayerLoadsTheClipAndRefusesWhatIsNotASound) {
    const auto clip = assets.lookup_asset(notifications::notification_clip_asset);
    ASSERT_TRUE(clip);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // clip before the player opens it.
    std::ofstream(directory / "clip.mp3", std::ios::binary)
        .write(reinterpret_cast<const char*>(clip->data()), static_cast<std::streamsize>(clip->size()));
    write_text(directory / "text.mp3", "not a sound");

    const auto gstreamer = platform::make_gstreamer_sound_player();
    const auto clip_sound = gstreamer->load(directory / "clip.mp3");
    ASSERT_NE(clip_sound, nullptr);
    // Stopping before the first play has to work, since NotificationSound does that. Nothing here
    // checks that the clip is audible, just that the calls return.
    clip_sound->stop();
    clip_sound->play();
    clip_sound->stop();
    // Text, a directory and a missing file are all answered with a null sound, not with an
    // exception.
    EXPECT_EQ(gstreamer->load(directory / "text.mp3"), nullptr);
    EXPECT_EQ(gstreamer->load(directory), nullptr);
    EXPECT_EQ(gstreamer->load(directory / "missing.mp3"), nullptr);
}

}  // namespace
