// The title-bar buttons on the fake title bar: set-up, geometry, hover, clicks and the page's
// navigation state. Each test has a module state of its own.

#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/logging.hpp"
#include "context/app_context.hpp"
#include "lib/titlebar_buttons/actions.hpp"
#include "lib/titlebar_buttons/titlebar_button.hpp"
#include "lib/titlebar_buttons/titlebar_buttons.hpp"
#include "lib/titlebar_buttons/traffic_lights.hpp"
#include "platform/fake_titlebar.hpp"
#include "shell/engine/app_core.hpp"
#include "shell/engine/fake_window.hpp"
#include "test_kit.hpp"

namespace {

using namespace platform::titlebar;
using nlohmann::json;
using titlebar_buttons::ModuleState;

// Builds a fresh core at each call, which ASecondHandleIsDiscardedAndSetupGoesOn needs to tell two
// handles apart. The other tests share the one from core().
std::shared_ptr<shell::detail::AppCore> make_core() {
    return std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
}

// A core with no window: its emissions fail, and the main thread is the test's.
const std::shared_ptr<shell::detail::AppCore>& core() {
    // Built on the first call and kept for the rest of the process, so the tests that go through
    // app() share one core. Whatever a test needs to keep apart belongs in its ModuleState.
    static const auto shared = make_core();
    return shared;
}

// Emitting through this handle with the module's own emit_event fails, because the core has no
// window. Tests that expect payloads put a recorder in its place.
shell::AppHandle app() { return shell::AppHandle{core()}; }

// A title bar 28 points high at the top of a 720-point window, buttons where the system puts them.
FakeWindow::ButtonFrames standard_buttons() {
    // The order is close, minimise, zoom, the same order as the entries of ModuleState::DEFAULTS.
    // The origins count from the title bar's lower left corner, not the window's.
    return {Rect{{7, 6}, {14, 16}}, Rect{{27, 6}, {14, 16}}, Rect{{47, 6}, {14, 16}}};
}
constexpr Rect standard_title_bar{{0, 692}, {1080, 28}};

// The set-up on a window `main` whose title bar is the fake one (nullptr: the window has none).
void set_up(ModuleState& state, FakeToolkit& toolkit, FakeWindow* title_bar, shell::AppHandle app) {
    // The shell window lives only until this function returns, while the fake title bar belongs to
    // the test. What set-up leaves behind is therefore checked on the title bar and the state
    // after `main` has gone.
    shell::FakeWindow main{"main", title_bar != nullptr ? std::optional(shell::TitleBar{*title_bar, toolkit})
                                                        : std::nullopt};
    titlebar_buttons::setup_with(state, main, std::move(app));
}

// The payload stays JSON instead of text so that a test can also check its type.
struct Emission {
    std::string event;
    json payload;
};

// Gives each test its own state, toolkit and window, with emissions recorded in `emitted` instead
// of going through the shell. Set-up is not run by the constructor, so a test can first change the
// toolkit or the state.
class TitlebarTest : public ::testing::Test {
protected:
    TitlebarTest() {
        // The recorder captures the fixture and reads emit_status at each call. This body runs
        // after the members below are built, so `emitted` is ready before anything can be
        // recorded.
        state.emit_event = [this](const shell::AppHandle&, const std::string& event, const json& payload) {
            emitted.push_back({event, payload});
            return emit_status;
        };
    }

    void set_up_buttons() { set_up(state, toolkit, &window, app()); }

    // Needs set_up_buttons() first, as there is no accessory before it. The index is the position
    // in the container: 0 sidebar, 1 back, 2 forward. A view of another type makes the reference
    // cast throw std::bad_cast instead of yielding null.
    FakeButton& button(std::size_t index) {
        return dynamic_cast<FakeButton&>(*window.accessories.at(0)->subviews().at(index));
    }
    FakeButton& sidebar() { return button(0); }
    FakeButton& back() { return button(1); }
    FakeButton& forward() { return button(2); }

    // Keeps the order of emission, so a comparison checks sequence as well as content.
    // get<std::string>() throws when a payload is not a JSON string.
    std::vector<std::string> payloads() const {
        std::vector<std::string> texts;
        for (const auto& emission : emitted) texts.push_back(emission.payload.get<std::string>());
        return texts;
    }

    ModuleState state;
    // Declared before the window, so it is destroyed after it. The journal that buttons are built
    // with belongs to this toolkit.
    FakeToolkit toolkit;
    FakeWindow window{standard_title_bar, standard_buttons()};
    std::vector<Emission> emitted;
    base::Status emit_status = base::Status::success();
};

TEST_F(TitlebarTest, SetupPutsSidebarBackAndForwardInALeadingAccessory) {
    set_up_buttons();

    ASSERT_EQ(window.accessories.size(), 1u);
    const View& container = *window.accessories[0];
    // The width follows from the buttons: they are 30 wide and start at 10, 42 and 74, a step of
    // 32 that leaves gaps of 2. The last one ends at 104, and 2 more points make 106.
    EXPECT_EQ(container.frame().size, (Size{106, 28}));
    ASSERT_EQ(container.subviews().size(), 3u);

    struct Expected {
        std::string symbol;
        std::string tooltip;
        double x;
    };
    const Expected expected[] = {
        {"sidebar.left", "Recolher ou expandir menu", 10},
        {"chevron.left", "Voltar", 42},
        {"chevron.right", "Avançar", 74},
    };
    for (std::size_t index = 0; index < 3; ++index) {
        const auto& made = button(index);
        const auto& [symbol, tooltip, x] = expected[index];
        EXPECT_EQ(made.tool_tip, tooltip);
        // An assertion and not an expectation, because the next lines read through the image.
        ASSERT_TRUE(made.image) << tooltip;
        EXPECT_EQ(made.image->name, symbol);
        EXPECT_EQ(made.image->accessibility_description, tooltip);
        EXPECT_EQ(made.frame().origin.x, x) << tooltip;
        EXPECT_EQ(made.frame().size, (Size{30, 28})) << tooltip;
        EXPECT_EQ(made.tint, (Colour{1, 1, 1, 0.6})) << tooltip;
        ASSERT_NE(made.fake_layer(), nullptr);
        EXPECT_EQ(made.fake_layer()->corner_radius, 6.0);
        // No background means no hover is showing. Set-up must not leave a button highlighted.
        EXPECT_EQ(made.fake_layer()->background, std::nullopt);
        EXPECT_TRUE(made.is_enabled());
    }
    // The state holds plain pointers to the window and the two navigation buttons, the objects
    // that later calls act on. They must be the very objects in the accessory, so addresses are
    // compared.
    EXPECT_EQ(state.NS_WINDOW.load(), &window);
    EXPECT_EQ(state.BACK_BTN.load(), &back());
    EXPECT_EQ(state.FWD_BTN.load(), &forward());
}

// The sidebar button is clicked twice to show that its payload does not alternate: the page gets
// the same "toggle-sidebar" for opening and closing.
TEST_F(TitlebarTest, EachClickEmitsTitlebarActionWithItsPayload) {
    set_up_buttons();
    sidebar().click();
    back().click();
    forward().click();
    sidebar().click();

    EXPECT_EQ(payloads(), (std::vector<std::string>{"toggle-sidebar", "back", "forward", "toggle-sidebar"}));
    for (const auto& emission : emitted) {
        EXPECT_EQ(emission.event, "titlebar-action");
        EXPECT_TRUE(emission.payload.is_string());
    }
}

// Set-up stores the handle even when it finds no title bar. The remaining slots stay null, which
// later calls must accept.
TEST_F(TitlebarTest, WithoutATitleBarWindowOnlyTheHandleIsKept) {
    set_up(state, toolkit, nullptr, app());

    EXPECT_NE(state.APP.get(), nullptr);
    EXPECT_EQ(state.NS_WINDOW.load(), nullptr);
    EXPECT_EQ(state.BACK_BTN.load(), nullptr);
    EXPECT_EQ(state.FWD_BTN.load(), nullptr);
    EXPECT_EQ(state.DEFAULTS.get(), nullptr);
    EXPECT_TRUE(window.accessories.empty());
    EXPECT_TRUE(window.observers.empty());
    // A later state from the page has nothing to act on and is not kept.
    titlebar_buttons::set_nav_enabled(state, app(), false, false);
    EXPECT_TRUE(toolkit.journal.empty());
}

TEST_F(TitlebarTest, ASecondHandleIsDiscardedAndSetupGoesOn) {
    const auto first = make_core();
    const auto second = make_core();
    // The handle slot takes one value. This call fills it, so the one that set-up passes is
    // dropped without stopping the rest of the work.
    EXPECT_TRUE(state.APP.set(shell::AppHandle{first}));
    set_up(state, toolkit, &window, shell::AppHandle{second});

    ASSERT_NE(state.APP.get(), nullptr);
    // Both cores are built from the same assets, so their contents would not tell them apart. The
    // address of the context does.
    EXPECT_EQ(&state.APP.get()->context(), &first->context);
    EXPECT_EQ(window.accessories.size(), 1u);
}

TEST_F(TitlebarTest, ClicksReachThePageOnlyWhileEnabledAndWhenAHandleIsKept) {
    titlebar_buttons::emit(state, "back");  // no handle yet
    EXPECT_TRUE(emitted.empty());

    set_up_buttons();
    // Back off, forward on: of the two clicks below only the forward one may be recorded.
    titlebar_buttons::set_nav_enabled(state, app(), false, true);
    back().click();
    forward().click();
    EXPECT_EQ(payloads(), (std::vector<std::string>{"forward"}));
}

TEST_F(TitlebarTest, ASymbolTheToolkitLacksLeavesTheButtonWithoutImageOnly) {
    // "chevron.left" is left out, so only the back button loses its picture. Its tooltip, hover
    // and click must work as before.
    toolkit.symbols = {"sidebar.left", "chevron.right"};
    set_up_buttons();

    EXPECT_FALSE(back().image);
    EXPECT_EQ(back().tool_tip, "Voltar");
    back().pointer_enters();
    EXPECT_EQ(back().fake_layer()->background, titlebar_buttons::hover_background);
    back().click();
    EXPECT_EQ(payloads(), (std::vector<std::string>{"back"}));
}

// The journal is compared as a whole sequence: back before forward, and for each button the
// enabled flag before the tint. Alpha is 0.6 when enabled and 0.25 when disabled.
TEST_F(TitlebarTest, NavigationStateEnablesAndTintsBackThenForward) {
    struct Case {
        bool back;
        bool forward;
        std::vector<std::string> journal;
    };
    // Going from the first case to the second, forward stays enabled and is still expected in the
    // journal. A state is applied in full each time, not only where it differs from the last.
    const Case cases[] = {
        {false, true, {"Voltar: disabled", "Voltar: tint 0.250000", "Avançar: enabled", "Avançar: tint 0.600000"}},
        {true, true, {"Voltar: enabled", "Voltar: tint 0.600000", "Avançar: enabled", "Avançar: tint 0.600000"}},
        {true, false, {"Voltar: enabled", "Voltar: tint 0.600000", "Avançar: disabled", "Avançar: tint 0.250000"}},
        {false, false, {"Voltar: disabled", "Voltar: tint 0.250000", "Avançar: disabled", "Avançar: tint 0.250000"}},
    };
    set_up_buttons();
    for (const auto& [back_on, forward_on, journal] : cases) {
        // Set-up and the earlier cases may have written to the journal too, so it is emptied to
        // leave the entries of one call.
        toolkit.journal.clear();
        titlebar_buttons::set_nav_enabled(state, app(), back_on, forward_on);
        EXPECT_EQ(toolkit.journal, journal);
        EXPECT_EQ(back().is_enabled(), back_on);
        EXPECT_EQ(forward().is_enabled(), forward_on);
        EXPECT_TRUE(sidebar().is_enabled());
        EXPECT_EQ(back().frame().origin.x, 42.0);  // nothing else changes
        ASSERT_TRUE(back().image);
    }
}

// With no buttons stored, the call has nothing to change and does not remember the request. Set-up
// then starts with both buttons enabled.
TEST_F(TitlebarTest, NavigationStateBeforeSetupIsNotKept) {
    titlebar_buttons::set_nav_enabled(state, app(), false, false);
    set_up_buttons();
    EXPECT_TRUE(back().is_enabled());
    EXPECT_TRUE(forward().is_enabled());
}

TEST_F(TitlebarTest, NavigationStateChangesOnlyTheButtonThatIsStored) {
    // Only the forward slot is filled and BACK_BTN stays null, so each slot must be checked
    // separately: a missing back button may not keep forward from being changed.
    FakeButton forward_only{{{74, 0}, {30, 28}}, toolkit.journal};
    state.FWD_BTN.store(&forward_only);
    titlebar_buttons::set_nav_enabled(state, app(), true, false);
    EXPECT_FALSE(forward_only.is_enabled());
    EXPECT_EQ(forward_only.tint, (Colour{1, 1, 1, 0.25}));
}

TEST_F(TitlebarTest, NavigationStateFromAnotherThreadIsAppliedOnTheMainThread) {
    set_up_buttons();
    // While this thread owns the default context no other thread can acquire it, so work meant for
    // the main loop has to wait until this thread iterates it.
    ASSERT_TRUE(g_main_context_acquire(nullptr));  // as the running event loop holds it
    std::thread caller([this] { titlebar_buttons::set_nav_enabled(state, app(), false, true); });
    caller.join();
    // The caller has finished, yet the button is unchanged: the call neither touches the button
    // from its own thread nor waits for the main one.
    EXPECT_TRUE(back().is_enabled());
    // Runs what is queued without blocking and stops at the first pass that dispatches nothing.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // Balances the acquire above. Without it this thread would go on owning the default context in
    // the tests that follow.
    g_main_context_release(nullptr);
    EXPECT_FALSE(back().is_enabled());
    EXPECT_TRUE(forward().is_enabled());
}

TEST_F(TitlebarTest, HoverBackgroundShowsOnEnteringAnEnabledButtonAndGoesOnLeaving) {
    set_up_buttons();
    auto& hovered = back();
    // Reads the layer anew at each check, since the value changes between the steps.
    const auto background = [&] { return hovered.fake_layer()->background; };
    const auto set_back = [&](bool on) { titlebar_buttons::set_nav_enabled(state, app(), on, true); };

    hovered.pointer_enters();
    EXPECT_EQ(background(), titlebar_buttons::hover_background);
    hovered.pointer_leaves();
    EXPECT_EQ(background(), std::nullopt);

    set_back(false);
    hovered.pointer_enters();
    EXPECT_EQ(background(), std::nullopt);
    set_back(true);  // enabled under the pointer: no hover until it enters again
    EXPECT_EQ(background(), std::nullopt);
    hovered.pointer_leaves();
    hovered.pointer_enters();
    EXPECT_EQ(background(), titlebar_buttons::hover_background);

    set_back(false);  // disabled under the pointer: the hover stays until it leaves
    EXPECT_EQ(background(), titlebar_buttons::hover_background);
    hovered.pointer_leaves();
    EXPECT_EQ(background(), std::nullopt);
}

// Checks two steps in turn. The inset moves the system buttons by 5 to the right and 3 down, so
// (7, 6) becomes (12, 3). The alignment then centres our 28-point buttons on the moved close
// button.
TEST(TitlebarGeometry, InsetAndAlignmentForWindowFrames) {
    struct Case {
        std::string name;
        Rect title_bar;
        FakeWindow::ButtonFrames buttons;
        Point accessory_origin;
        std::array<std::optional<Point>, 3> moved_to;
        // Expected y in the accessory: the close button's new y plus half its height, less the
        // accessory's y, less 14. In the second case 10 + 7 - 3 - 14 = 0; in the last 4.5 + 7.5 -
        // 1.25 - 14 = -3.25. The title bar's own y drops out.
        double button_y;
    };
    const Case cases[] = {
        {"28-point title bar",
         standard_title_bar,
         standard_buttons(),
         {0, 0},
         {Point{12, 3}, Point{32, 3}, Point{52, 3}},
         -3.0},
        {"accessory placed by the window",
         {{0, 730}, {1090, 34}},
         {Rect{{7, 13}, {14, 14}}, Rect{{27, 13}, {14, 14}}, Rect{{47, 13}, {14, 14}}},
         {68, 3},
         {Point{12, 10}, Point{32, 10}, Point{52, 10}},
         0.0},
        {"no minimise button",
         {{0, 400}, {600, 40}},
         {Rect{{8, 12}, {12, 12}}, std::nullopt, Rect{{48, 12}, {12, 12}}},
         {70, 6},
         {Point{13, 9}, std::nullopt, Point{53, 9}},
         -5.0},
        {"fractions stay unrounded",
         {{0, 100.5}, {500, 30}},
         {Rect{{7.25, 7.5}, {14, 15}}, Rect{{27.25, 7.5}, {14, 15}}, Rect{{47.25, 7.5}, {14, 15}}},
         {66.5, 1.25},
         {Point{12.25, 4.5}, Point{32.25, 4.5}, Point{52.25, 4.5}},
         -3.25},
    };
    for (const auto& test : cases) {
        // A new state for each case, because the recorded origins are those of the first window a
        // state sees and would carry over to the next case.
        ModuleState state;
        FakeToolkit toolkit;
        FakeWindow window{test.title_bar, test.buttons, test.accessory_origin};
        set_up(state, toolkit, &window, app());

        const auto kinds = {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom};
        std::size_t index = 0;
        for (auto kind : kinds) {
            const View* moved = window.standard_window_button(kind);
            EXPECT_EQ(moved != nullptr, test.moved_to[index].has_value()) << test.name;
            if (moved != nullptr) {
                EXPECT_EQ(moved->frame().origin, *test.moved_to[index]) << test.name << " " << index;
            }
            // A missing button is recorded as a default Point, so the entries after it keep their
            // index.
            const Point recorded = test.buttons[index] ? test.buttons[index]->origin : Point{};
            // The recorded origins are the ones from before the move, not where the buttons are
            // now.
            EXPECT_EQ((*state.DEFAULTS.get())[index], recorded) << test.name << " " << index;
            ++index;
        }
        const double xs[] = {10, 42, 74};
        const auto subviews = window.accessories.at(0)->subviews();
        for (std::size_t button = 0; button < subviews.size(); ++button) {
            EXPECT_EQ(subviews[button]->frame().origin, (Point{xs[button], test.button_y})) << test.name;
        }
    }
}

TEST(TitlebarGeometry, InsetStartsFromTheFirstWindowsOriginsEveryTime) {
    ModuleState state;
    FakeWindow first{standard_title_bar, standard_buttons()};
    // Placed elsewhere than in `first`, to show which origins are used. Counting from its own (20,
    // 20) the close button would land on (25, 17).
    FakeWindow other{standard_title_bar, {Rect{{20, 20}, {14, 16}}, Rect{{40, 20}, {14, 16}}, std::nullopt}};
    View& close = *first.standard_window_button(WindowButton::Close);

    titlebar_buttons::apply_traffic_inset(state, first);
    // Moves the button away between two calls. Shifting it from where it stands would give (110,
    // 94) after the next two; counting from the recorded origin gives (12, 3) however often it
    // runs.
    close.set_frame_origin({100, 100});
    titlebar_buttons::apply_traffic_inset(state, first);
    titlebar_buttons::apply_traffic_inset(state, first);
    EXPECT_EQ(close.frame().origin, (Point{12, 3}));

    // The same state with another window: its close button takes the place worked out from the
    // first window, and the missing zoom button is skipped.
    titlebar_buttons::apply_traffic_inset(state, other);
    EXPECT_EQ(other.standard_window_button(WindowButton::Close)->frame().origin, (Point{12, 3}));
    EXPECT_EQ(other.standard_window_button(WindowButton::Miniaturize)->frame().origin, (Point{32, 3}));
    EXPECT_EQ((*state.DEFAULTS.get())[0], (Point{7, 6}));
}

TEST(TitlebarGeometry, AlignmentMovesEveryViewOfTheBackButtonsContainer) {
    ModuleState state;
    FakeToolkit toolkit;
    FakeWindow window{standard_title_bar, standard_buttons()};
    auto container = toolkit.make_view({{0, 0}, {106, 28}});
    auto back = toolkit.make_button({{42, 5}, {30, 28}});
    // The raw pointers are taken before ownership moves into the container and then into the
    // window, which keep the views alive for the checks below.
    auto* back_button = back.get();
    auto* accessory = container.get();
    container->add_subview(std::move(back));
    // A plain view that the state knows nothing of. It must move as well, since the alignment goes
    // through the container's views and not through the stored buttons.
    container->add_subview(toolkit.make_view({{80, 9}, {20, 27}}));
    window.add_leading_titlebar_accessory(std::move(container));

    titlebar_buttons::align_buttons_to_traffic(state, window);  // no back button stored yet
    EXPECT_EQ(back_button->frame().origin, (Point{42, 5}));

    state.BACK_BTN.store(back_button);
    titlebar_buttons::align_buttons_to_traffic(state, window);  // close centre 14 above the container's edge
    // No inset is applied here, so the close button is still at y 6 and 16 high, with its centre
    // at 14. The 28-point button goes to 14 - 14 = 0 and the 27-point view to 14 - 13.5 = 0.5. The
    // x values stay.
    EXPECT_EQ(back_button->frame().origin, (Point{42, 0}));
    EXPECT_EQ(accessory->subviews().at(1)->frame(), (Rect{{80, 0.5}, {20, 27}}));
}

TEST(TitlebarGeometry, WithoutACloseButtonNothingIsAligned) {
    ModuleState state;
    FakeToolkit toolkit;
    FakeWindow window{standard_title_bar, {std::nullopt, Rect{{27, 6}, {14, 16}}, Rect{{47, 6}, {14, 16}}}};
    set_up(state, toolkit, &window, app());

    // The close button is the reference for the alignment. Without it our buttons keep the y of 0
    // they were made with, while the inset still moves the other system buttons.
    for (auto* view : window.accessories.at(0)->subviews()) EXPECT_EQ(view->frame().origin.y, 0.0);
    EXPECT_EQ(window.standard_window_button(WindowButton::Zoom)->frame().origin, (Point{52, 3}));
}

TEST_F(TitlebarTest, EachLayoutNotificationPlacesTheButtonsAgain) {
    set_up_buttons();
    for (auto notification :
         {WindowNotification::DidBecomeKey, WindowNotification::DidResize, WindowNotification::DidEndLiveResize}) {
        // Both kinds of button are displaced before each post, so a notification that did only the
        // inset or only the alignment would fail.
        window.standard_window_button(WindowButton::Close)->set_frame_origin({0, 0});
        forward().set_frame_origin({74, 9});
        window.post(notification);
        EXPECT_EQ(window.standard_window_button(WindowButton::Close)->frame().origin, (Point{12, 3}));
        EXPECT_EQ(forward().frame().origin, (Point{74, -3}));
    }
}

class LogFile : public ::testing::Test {
protected:
    // Runs after dir and path are built, although they are declared further down. The path is made
    // from the directory, so those two must keep their order.
    LogFile() { base::logging::init(path); }
    // The log is shut down before the members go, and with them the temporary directory that holds
    // the file.
    ~LogFile() override { base::logging::shutdown(); }
    // Opens the file again at each call, so it sees what has been written so far. A file that
    // cannot be opened reads as no lines.
    std::vector<std::string> lines() const {
        std::ifstream file(path);
        std::vector<std::string> read;
        for (std::string line; std::getline(file, line);) read.push_back(line);
        return read;
    }

    test_kit::TemporaryDirectory dir;
    std::filesystem::path path = dir.path() / "Oxel.log";
};

TEST_F(LogFile, AFailedEmissionLogsOneWarningAndAClickWithoutHandleNothing) {
    ModuleState state;  // emits through the shell, which has no window here
    // Without a handle the call returns before anything is emitted, so there is no failure to log.
    titlebar_buttons::emit(state, "forward");
    EXPECT_TRUE(lines().empty());

    state.APP.set(app());
    titlebar_buttons::emit(state, "forward");
    const auto logged = lines();
    ASSERT_EQ(logged.size(), 1u);
    // Only the end of the line is compared, which leaves out whatever the logger writes before the
    // module name.
    EXPECT_TRUE(logged[0].ends_with(
        "[app_lib::titlebar_buttons][WARN] [Titlebar] emit falhou: no window to emit titlebar-action to"))
        << logged[0];
}

}  // namespace
