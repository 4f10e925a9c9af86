// The program's tray icon on a fake tray, and where its events, window events and run events
// lead, on a fake window `main`.

#include <gtest/gtest.h>

#include <glib.h>

#include <chrono>
#include <thread>
#include <utility>

#include "context/app_context.hpp"
#include "lib/tray_icon.hpp"
#include "lib/window_rules.hpp"
#include "platform/fake_tray.hpp"
#include "shell/engine/app_core.hpp"
#include "shell/engine/fake_window.hpp"

namespace {

using platform::MouseButton;
using platform::MouseButtonState;
using platform::TrayIconEventKind;

// Makes a square picture whose buffer holds exactly four bytes per pixel, so image(32) carries
// 4096 bytes. The fill value 9 has no bearing on the checks, which compare widths.
base::RgbaImage image(std::uint32_t size) {
    return base::RgbaImage{size, size, std::vector<std::uint8_t>(size * size * 4, 9)};
}

TEST(TrayIcon, HasTheTwoItemMenuTheTooltipAndTheBuiltInPicture) {
    auto core = std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
    platform::FakeTray tray;
    ASSERT_TRUE(app_lib::create_tray_icon(shell::AppHandle{core}, tray).ok());
    // The assertion is fatal because the next line takes a reference into the list, which would
    // dangle if no icon had been recorded.
    ASSERT_EQ(tray.icons.size(), 1u);
    const auto& options = tray.icons[0].options;

    std::vector<std::tuple<std::string, std::string, bool>> items;
    for (const auto& item : options.menu.items) items.emplace_back(item.id, item.text, item.enabled);
    // Comparing whole vectors pins the number and order of the items as well as their fields, so a
    // third item or a swapped pair fails here too.
    EXPECT_EQ(items, (decltype(items){{"show", "Abrir Oxel", true}, {"quit", "Sair", true}}));
    EXPECT_FALSE(options.menu_on_left_click);
    EXPECT_EQ(options.tooltip, "Oxel");
    ASSERT_TRUE(options.icon.has_value());
    EXPECT_EQ(options.icon->width, 512u);
    EXPECT_EQ(options.icon->height, 512u);
    EXPECT_EQ(options.icon->pixels, app_context::render_app_icon(512).pixels);
}

TEST(TrayIcon, ATrayFailureComesBackAsTheError) {
    auto core = std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
    platform::FakeTray tray;
    // The fake reports this text as its failure, and the status must carry it back unchanged.
    tray.failure = "no tray here";
    const auto status = app_lib::create_tray_icon(shell::AppHandle{core}, tray);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "no tray here");
}

TEST(TrayIcon, PictureFallsBackToTheWindowIconThenToNone) {
    // Claims 512 by 512 pixels, which would take 1048576 bytes, but carries three. The fallback
    // therefore has to compare the buffer with the stated size and not look at the size alone.
    const base::RgbaImage broken{512, 512, {1, 2, 3}};
    const base::RgbaImage none{};
    struct Case {
        const char* what;
        base::RgbaImage built_in;
        base::RgbaImage window_icon;
        std::optional<std::uint32_t> size;
    };
    const Case cases[] = {
        {"built-in picture", image(512), image(32), 512},
        {"broken built-in picture", broken, image(32), 32},
        {"empty built-in picture", none, image(32), 32},
        {"no usable picture", broken, none, std::nullopt},
    };
    // The width tells which picture was chosen: 512 is the built-in one, 32 the window icon, and
    // an empty optional means neither could be used.
    for (const auto& [what, built_in, window_icon, size] : cases) {
        const auto picture = app_lib::tray_picture(built_in, window_icon);
        EXPECT_EQ(picture ? std::optional{picture->width} : std::nullopt, size) << what;
    }
}

// A context with one hidden window `main`, its tray icon on a fake tray.
class WindowRulesTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture. A fatal failure here keeps the test body from running,
    // so the bodies can take the icon for granted.
    void SetUp() override {
        core_ = std::make_shared<shell::detail::AppCore>(
            app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
        core_->windows.push_back(std::make_unique<shell::FakeWindow>("main"));
        ASSERT_TRUE(app_lib::create_tray_icon(app(), tray_).ok());
    }

    shell::AppHandle app() const { return shell::AppHandle{core_}; }
    // The cast is valid only while every window put into the core is a FakeWindow, and front()
    // needs a window in the list. A test that swaps the windows has to keep both true.
    shell::FakeWindow& window() const { return static_cast<shell::FakeWindow&>(*core_->windows.front()); }
    platform::FakeTrayIcon& icon() { return tray_.icons.front(); }
    // The requests made of the window since the last look.
    std::vector<std::string> requests() const { return std::exchange(window().requests, {}); }

    std::shared_ptr<shell::detail::AppCore> core_;
    platform::FakeTray tray_;
};

using Requests = std::vector<std::string>;

TEST_F(WindowRulesTest, TrayMenuShowUnminimisesShowsAndFocusesAndOtherIdsDoNothing) {
    // This id belongs to neither menu item, so the handler must ignore it and not treat every
    // choice as a wish to show the window.
    icon().choose("elsewhere");
    EXPECT_EQ(requests(), Requests{});
    icon().choose("show");
    EXPECT_EQ(requests(), (Requests{"unminimize", "show", "set_focus"}));
}

TEST_F(WindowRulesTest, TrayMenuQuitEndsTheProgramWithStatusZero) {
    // In this style the child process runs the test binary afresh up to the death statement
    // instead of continuing from a plain fork, which matters when libraries may have started
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The choice is made in the child process, so the exit ends only that child and the test
    // program goes on.
    EXPECT_EXIT(icon().choose("quit"), ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowRulesTest, OnlyTheReleaseOfALeftClickShowsTheWindow) {
    struct Case {
        platform::TrayIconEvent event;
        bool shows;
    };
    // The first row is the one combination that shows the window. The others change the button,
    // the button state or the event kind, so a handler that forgets one of the three conditions
    // fails on a known row.
    const Case cases[] = {
        {{TrayIconEventKind::Click, MouseButton::Left, MouseButtonState::Up}, true},
        {{TrayIconEventKind::Click, MouseButton::Left, MouseButtonState::Down}, false},
        {{TrayIconEventKind::Click, MouseButton::Right, MouseButtonState::Up}, false},
        {{TrayIconEventKind::Click, MouseButton::Middle, MouseButtonState::Up}, false},
        {{TrayIconEventKind::DoubleClick, MouseButton::Left, MouseButtonState::Up}, false},
        {{TrayIconEventKind::Enter, MouseButton::Left, MouseButtonState::Up}, false},
        {{TrayIconEventKind::Move, MouseButton::Left, MouseButtonState::Up}, false},
        {{TrayIconEventKind::Leave, MouseButton::Left, MouseButtonState::Up}, false},
    };
    const Requests shown{"unminimize", "show", "set_focus"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        icon().click(cases[i].event);
        // Reading the requests also empties them, so a row that wrongly shows the window cannot
        // spoil the rows after it.
        EXPECT_EQ(requests(), cases[i].shows ? shown : Requests{}) << "case " << i;
    }
}

TEST_F(WindowRulesTest, ShowingFromAnotherThreadHappensOnTheEventLoop) {
    ASSERT_TRUE(g_main_context_acquire(nullptr));  // this thread runs the loop, as gtk_main does
    // Joining proves that the call returned without waiting for the loop, which has not turned
    // yet. The window must therefore still be hidden on the next line, as the work is only queued.
    std::thread([app = app()] { app_lib::show_main_window(app); }).join();
    EXPECT_FALSE(window().is_visible());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The iteration does not block, so the clock is read again on each turn and a request that
    // never arrives fails the test after five seconds instead of hanging it.
    while (!window().is_visible() && std::chrono::steady_clock::now() < deadline)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(requests(), (Requests{"unminimize", "show", "set_focus"}));
    g_main_context_release(nullptr);
}

TEST_F(WindowRulesTest, CloseRequestIsVetoedAndHidesTheWindow) {
    // A focus event goes first to show that the veto and the hiding belong to close requests and
    // not to window events in general.
    shell::WindowEvent focus{shell::WindowEventKind::Focused, window()};
    app_lib::handle_window_event(app(), focus);
    EXPECT_FALSE(focus.prevent_close);
    EXPECT_EQ(requests(), Requests{});

    shell::WindowEvent close{shell::WindowEventKind::CloseRequested, window()};
    app_lib::handle_window_event(app(), close);
    // The handler answers through the event object itself, which is why the test keeps the event
    // in a variable and reads the flag afterwards.
    EXPECT_TRUE(close.prevent_close);
    EXPECT_EQ(requests(), Requests{"hide"});
}

TEST_F(WindowRulesTest, ReopenShowsAndFocusesWithoutUnminimisingAndOtherRunEventsDoNothing) {
    for (const auto event : {shell::RunEvent::Ready, shell::RunEvent::ExitRequested, shell::RunEvent::Exit}) {
        app_lib::handle_run_event(app(), event);
    }
    EXPECT_EQ(requests(), Requests{});
    // Reopen differs from the tray's path in one request: the tray asks for unminimize first,
    // while here only show and set_focus may appear.
    app_lib::handle_run_event(app(), shell::RunEvent::Reopen);
    EXPECT_EQ(requests(), (Requests{"show", "set_focus"}));
}

TEST_F(WindowRulesTest, OnlyTheWindowMainIsBroughtForward) {
    // The tray icon from SetUp stays while its window is replaced, so both events meet a list that
    // holds only `settings`. A handler that took the first window, whatever its label, would fail
    // here.
    core_->windows.clear();
    core_->windows.push_back(std::make_unique<shell::FakeWindow>("settings"));
    icon().choose("show");
    app_lib::handle_run_event(app(), shell::RunEvent::Reopen);
    EXPECT_EQ(requests(), Requests{});
}

// Uses no fixture, because the fixture would add a window. With the list empty there is nothing to
// inspect, so the test passes by reaching its end without a crash or an exception.
TEST(WindowRulesWithoutWindow, EventsForAMissingWindowDoNothing) {
    auto core = std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
    platform::FakeTray tray;
    ASSERT_TRUE(app_lib::create_tray_icon(shell::AppHandle{core}, tray).ok());
    tray.icons[0].choose("show");
    tray.icons[0].click({TrayIconEventKind::Click, MouseButton::Left, MouseButtonState::Up});
    app_lib::handle_run_event(shell::AppHandle{core}, shell::RunEvent::Reopen);
    SUCCEED();
}

}  // namespace
