// The window-state file: every flag survives the round trip, and a damaged file restores
// nothing it cannot trust.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "shell/plugins/window_state.hpp"
#include "test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using shell::window_state::WindowState;
using shell::window_state::WindowStates;

class WindowStateFileTest : public ::testing::Test {
protected:

    // The fixture does not create the two folders above the file, so the first test also shows
    // that write_file makes them.
    fs::path file() const { return directory_ / "config" / "com.oxel.client" / ".window-state.json"; }

    test_kit::TemporaryDirectory temporary_;
    // Must stay declared after temporary_, since members are initialised in declaration order and
    // this reference is taken from it.
    const fs::path& directory_ = temporary_.path();
};

TEST_F(WindowStateFileTest, EachOfTheSixFlagsSurvivesTheRoundTrip) {
    const WindowState base{1080, 720, 40, 30, false, true, true, false};
    WindowStates states{{"main", base}};
    // Stores a copy of base with one aspect changed under its own label. If visible and decorated
    // were swapped in the file, for example, the "hidden" entry would come back undecorated and
    // visible.
    auto flip = [&](const char* label, auto change) {
        WindowState state = base;
        change(state);
        states[label] = state;
    };
    flip("size", [](WindowState& s) { s.width = 640, s.height = 480; });
    // A negative coordinate is a legitimate position and must not be rejected or clamped.
    flip("position", [](WindowState& s) { s.x = -200, s.y = 1500; });
    flip("maximized", [](WindowState& s) { s.maximized = true; });
    flip("hidden", [](WindowState& s) { s.visible = false; });
    flip("undecorated", [](WindowState& s) { s.decorated = false; });
    flip("fullscreen", [](WindowState& s) { s.fullscreen = true; });

    ASSERT_TRUE(shell::window_state::write_file(file(), states).ok());
    EXPECT_EQ(shell::window_state::read_file(file()), states);
    // The suffix is appended to the file name itself, so this looks for .window-state.json.tmp
    // beside the real file.
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".tmp"));

    // A second write replaces the first.
    const WindowStates later{{"main", WindowState{800, 600, 1, 2, true, false, false, true}}};
    ASSERT_TRUE(shell::window_state::write_file(file(), later).ok());
    // Comparing the whole map shows that the labels of the first write are gone and were not
    // merged with the new one.
    EXPECT_EQ(shell::window_state::read_file(file()), later);
}

TEST_F(WindowStateFileTest, AMissingOrUnreadableFileRestoresNothing) {
    EXPECT_TRUE(shell::window_state::read_file(file()).empty());
    fs::create_directories(file().parent_path());
    // The JSON stops in the middle of an entry. The temporary stream closes at the end of the
    // statement, so the text is on disk before the read.
    std::ofstream(file()) << "{\"main\": {\"width\": 10";
    EXPECT_TRUE(shell::window_state::read_file(file()).empty());
}

TEST(WindowStateJson, EntriesThatAreNotWellFormedAreLeftOut) {
    const json good = {{"width", 900}, {"height", 700}, {"x", 5},          {"y", 6},
                       {"maximized", false}, {"visible", true}, {"decorated", true}, {"fullscreen", false}};
    // Copies the good entry and replaces one value, so each rejected entry has a single reason for
    // its rejection.
    auto with = [&](const char* key, json value) {
        json entry = good;
        entry[key] = std::move(value);
        return entry;
    };
    json without_fullscreen = good;
    without_fullscreen.erase("fullscreen");
    // Only the first entry may survive. The oversized values are 1048576 and its negative, which
    // puts them outside the accepted range while they are still valid integers.
    const json document = {
        {"main", good},
        {"zero width", with("width", 0)},
        {"huge height", with("height", 1 << 20)},
        {"far away", with("x", -(1 << 20))},
        {"fractional", with("y", 1.5)},
        {"text flag", with("maximized", "yes")},
        {"missing flag", without_fullscreen},
        {"not an object", 3},
    };
    const auto states = shell::window_state::from_json(document);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.at("main"), (WindowState{900, 700, 5, 6, false, true, true, false}));
    // The entry inside is well formed, but an array has no labels to file it under, so the result
    // is empty.
    EXPECT_TRUE(shell::window_state::from_json(json::array({good})).empty());
}

}  // namespace
