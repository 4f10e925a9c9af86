// The StatusNotifierItem tray on a private session bus, the test playing the tray host: a
// watcher the icon registers with, the menu read and clicked as a panel does.

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/glib_ptr.hpp"
#include "platform/tray.hpp"

namespace {

using namespace std::chrono_literals;
using platform::MouseButton;
using platform::MouseButtonState;
using platform::TrayIconEventKind;
using VariantPtr = base::GBoxedPtr<GVariant, g_variant_unref>;

// Declares just the method an icon calls to register. GDBus checks incoming calls against this
// description before the handler sees them.
constexpr const char* watcher_xml = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  </interface>
</node>)xml";

// Iterates the default main context, where the icon's D-Bus handlers run, until done() or 5 s.
bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    // The steady clock keeps the limit right when the system time is changed during a run.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Does not block: a blocking pass could sleep past the deadline when no event arrives. A
        // condition that is never true turns the function into a fixed wait that still serves the
        // bus, as TearDown uses it.
        g_main_context_iteration(nullptr, FALSE);
    }
    return true;
}

// After a completed call either value is set or error is not empty. Tests compare error with "" to
// see success.
struct Reply {
    VariantPtr value;
    std::string error;  // D-Bus error name when the call failed
};

// Plays the host's side on a connection of its own. The watcher's handler, the icon's callbacks
// and the replies run while spin_until iterates the default context, so the recording vectors need
// no lock.
class TrayHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        // Starts the bus daemon and points DBUS_SESSION_BUS_ADDRESS at it, so code in this process
        // that then connects to the session bus reaches this one and not the user's.
        g_test_dbus_up(bus_);
    }
    static void TearDownTestSuite() {
        // Waits for the shared session connection of g_bus_get to be released, so its holders must
        // have gone by now. TearDown drops the tray after each test.
        g_test_dbus_down(bus_);
        g_object_unref(bus_);
    }

    void SetUp() override {
        // Opens a separate connection instead of taking the shared one. The message-bus flag makes
        // GDBus send the opening Hello that gives the connection its unique name. A failure leaves
        // host_ empty, which the assertion below catches.
        host_.reset(g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(bus_),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr));
        ASSERT_TRUE(host_);
    }

    void TearDown() override {
        // The icon goes first, while the watcher is still on the bus. Its callbacks point into
        // this fixture, so it may not outlive the test.
        tray_.reset();
        if (watcher_owner_ != 0) g_bus_unown_name(watcher_owner_);
        // The registration holds a pointer to this fixture and is removed before the fixture dies.
        // An id of 0 means that the test never started a watcher.
        if (watcher_object_ != 0) g_dbus_connection_unregister_object(host_.get(), watcher_object_);
        spin_until([] { return false; }, 50ms);  // let the names go before the next test
    }

    void start_watcher() {
        static const GDBusInterfaceVTable vtable{
            [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
               GDBusMethodInvocation* invocation, gpointer data) {
                // "&s" lends a pointer into the parameters, so nothing is freed here. The string
                // is copied into registered_ while they are still alive.
                const char* service = nullptr;
                g_variant_get(parameters, "(&s)", &service);
                static_cast<TrayHostTest*>(data)->registered_.emplace_back(service);
                // Even a method without a result must be answered, or the caller would wait for
                // its timeout. A null value stands for the empty tuple.
                g_dbus_method_invocation_return_value(invocation, nullptr);
            },
            nullptr, nullptr, {}};
        // Parsed once and used again by the later tests that start a watcher.
        static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(watcher_xml, nullptr);
        watcher_object_ = g_dbus_connection_register_object(host_.get(), "/StatusNotifierWatcher",
                                                            info->interfaces[0], &vtable, this, nullptr, nullptr);
        // The name is requested after the object is in place. An icon that calls as soon as the
        // name appears must find something at the path.
        watcher_owner_ = g_bus_own_name_on_connection(host_.get(), "org.kde.StatusNotifierWatcher",
                                                      G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr, nullptr, nullptr);
    }

    // Creates the icon and returns the bus name it registered with the watcher.
    std::string show_icon(platform::TrayIconOptions options) {
        tray_ = platform::make_status_notifier_tray();
        // The caller's handlers are replaced by recorders: chosen menu ids go to chosen_, icon
        // events to clicks_.
        options.on_menu_event = [this](const platform::MenuEvent& event) {
            chosen_.push_back(event.id);
        };
        options.on_tray_icon_event = [this](platform::TrayIcon&, const platform::TrayIconEvent& event) {
            clicks_.push_back(event);
        };
        const auto status = tray_->create_icon(std::move(options));
        EXPECT_TRUE(status.ok()) << status.message();
        // The icon is created before the watcher unless the test has already started one, so it
        // has to notice the name appearing and register then.
        if (watcher_owner_ == 0) start_watcher();
        EXPECT_TRUE(spin_until([this] { return !registered_.empty(); })) << "the icon never registered";
        // The name is the address for the calls that follow. An empty string means no registration
        // came within the limit, which the expectation above has already reported.
        return registered_.empty() ? "" : registered_.back();
    }

    // Makes the call asynchronously and iterates the context until the reply is in. The icon
    // answers from this same thread, so a synchronous call would block the loop that has to serve
    // it and end in a timeout.
    Reply call(const std::string& service, const char* path, const char* interface, const char* method,
               GVariant* args) {
        Reply reply;
        bool done = false;
        // The callback is a plain C function pointer and cannot capture, so the two addresses
        // travel through its data argument.
        struct Pending {
            Reply* reply;
            bool* done;
        } pending{&reply, &done};
        g_dbus_connection_call(
            host_.get(), service.c_str(), path, interface, method, args, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
            nullptr,
            [](GObject* connection, GAsyncResult* result, gpointer data) {
                auto* into = static_cast<Pending*>(data);
                GError* error = nullptr;
                into->reply->value.reset(g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &error));
                if (error != nullptr) {
                    // Gives the D-Bus name for an error that came over the bus and null for one
                    // raised locally, in which case the message is stored instead. The returned
                    // string is ours to free.
                    base::GCharPtr name{g_dbus_error_get_remote_error(error)};
                    into->reply->error = name ? name.get() : error->message;
                    g_error_free(error);
                }
                *into->done = true;
            },
            &pending);
        spin_until([&done] { return done; });
        return reply;
    }

    // Get wraps its result twice, as a variant inside a tuple. "(v)" takes off both layers and
    // returns a new reference, which the caller then owns. A failed call is reported here and
    // gives null.
    VariantPtr property(const std::string& service, const char* name) {
        auto reply = call(service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                          g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
        EXPECT_EQ(reply.error, "") << name;
        if (!reply.value) return nullptr;
        GVariant* boxed = nullptr;
        g_variant_get(reply.value.get(), "(v)", &boxed);
        return VariantPtr{boxed};
    }

    Reply menu_event(const std::string& service, gint32 id, const char* event) {
        // The arguments are item id, event name, event data and timestamp. The last two are
        // fillers of 0.
        return call(service, "/MenuBar", "com.canonical.dbusmenu", "Event",
                    g_variant_new("(isvu)", id, event, g_variant_new_int32(0), 0u));
    }

    // The label has an underscore to show how it is escaped, and the second item is disabled to
    // show that its clicks are dropped. In the menu tests the two answer to the numbers 1 and 2,
    // not to their string ids.
    static platform::TrayIconOptions sample_options() {
        return platform::TrayIconOptions{.id = "test",
                                   .menu = {{{.id = "open", .text = "Open_it", .enabled = true},
                                             {.id = "off", .text = "Off", .enabled = false}}},
                                   .menu_on_left_click = false,
                                   .tooltip = "Tip",
                                   .icon = std::nullopt,
                                   .on_menu_event = nullptr,
                                   .on_tray_icon_event = nullptr};
    }

    static GTestDBus* bus_;
    base::GObjectPtr<GDBusConnection> host_;
    std::unique_ptr<platform::Tray> tray_;
    guint watcher_owner_ = 0;
    guint watcher_object_ = 0;
    std::vector<std::string> registered_;
    std::vector<std::string> chosen_;
    std::vector<platform::TrayIconEvent> clicks_;
};

GTestDBus* TrayHostTest::bus_ = nullptr;

TEST_F(TrayHostTest, RegistersWithAWatcherThatAppearsLaterAndShowsItsProperties) {
    auto with_picture = sample_options();
    // Two pixels, red half transparent and blue opaque, in RGBA.
    with_picture.icon = base::RgbaImage{.width = 2, .height = 1, .pixels = {255, 0, 0, 128, 0, 0, 255, 255}};
    tray_ = platform::make_status_notifier_tray();
    ASSERT_TRUE(tray_->create_icon(with_picture).ok());
    // Gives the icon time to run without a watcher. It has to stay alive and wait instead of
    // giving up.
    spin_until([] { return false; }, 200ms);
    EXPECT_TRUE(registered_.empty());

    start_watcher();
    ASSERT_TRUE(spin_until([this] { return !registered_.empty(); }));
    const std::string service = registered_.front();
    EXPECT_TRUE(service.starts_with("org.kde.StatusNotifierItem-")) << service;

    EXPECT_FALSE(g_variant_get_boolean(property(service, "ItemIsMenu").get()));
    EXPECT_STREQ(g_variant_get_string(property(service, "Menu").get(), nullptr), "/MenuBar");
    const auto tooltip = property(service, "ToolTip");
    const char* title = nullptr;
    // Child 2 of the tooltip is its title, after the icon name and the icon pixmaps. The text is
    // borrowed from the tooltip variant, which is therefore kept in a variable.
    g_variant_get_child(tooltip.get(), 2, "&s", &title);
    EXPECT_STREQ(title, "Tip");

    const auto pixmaps = property(service, "IconPixmap");
    ASSERT_EQ(g_variant_n_children(pixmaps.get()), 1u);
    gint32 width = 0;
    gint32 height = 0;
    GVariant* bytes = nullptr;
    // "@ay" hands out the byte array as a variant of its own with a new reference, released at the
    // end of the test.
    g_variant_get_child(pixmaps.get(), 0, "(ii@ay)", &width, &height, &bytes);
    gsize size = 0;
    const auto* data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(bytes, &size, 1));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    // The property carries alpha first. The red pixel 255, 0, 0, 128 becomes 128, 255, 0, 0 and
    // the blue one 0, 0, 255, 255 becomes 255, 0, 0, 255.
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + size),
              (std::vector<std::uint8_t>{128, 255, 0, 0, 255, 0, 0, 255}));
    g_variant_unref(bytes);
}

TEST_F(TrayHostTest, MenuLayoutShowsTheItemsInOrderAndClicksReachTheHandler) {
    const auto service = show_icon(sample_options());
    // Parent 0 is the root, depth -1 asks for all levels, and an empty list of names asks for all
    // properties.
    const auto layout = call(service, "/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                             g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
    ASSERT_EQ(layout.error, "");
    // The reply is a revision number followed by the root node. A node consists of its id, its
    // properties and its children, hence the indices 1 and 2 here and 1 for an item's properties
    // below.
    GVariant* root = g_variant_get_child_value(layout.value.get(), 1);
    GVariant* children = g_variant_get_child_value(root, 2);
    std::vector<std::pair<std::string, bool>> items;
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
        GVariant* child = nullptr;
        // The children are boxed in variants, and "v" unboxes one with a reference that has to be
        // released in each pass.
        g_variant_get_child(children, i, "v", &child);
        GVariant* properties = g_variant_get_child_value(child, 1);
        const char* label = nullptr;
        // The "b" format writes a gboolean, which is wider than bool, so the variable must have
        // this type. It stays FALSE when the property is absent.
        gboolean enabled = FALSE;
        g_variant_lookup(properties, "label", "&s", &label);
        g_variant_lookup(properties, "enabled", "b", &enabled);
        // Copies the label before the properties it is borrowed from are released.
        items.emplace_back(label, enabled);
        g_variant_unref(properties);
        g_variant_unref(child);
    }
    g_variant_unref(children);
    g_variant_unref(root);
    // A single underscore in a menu label marks the access key, so a literal one is sent doubled:
    // "Open_it" becomes "Open__it".
    EXPECT_EQ(items, (std::vector<std::pair<std::string, bool>>{{"Open__it", true}, {"Off", false}}));

    // An event other than a click, or a click on a disabled item, is answered without an error but
    // reaches no handler.
    EXPECT_EQ(menu_event(service, 1, "hovered").error, "");
    EXPECT_EQ(menu_event(service, 2, "clicked").error, "");  // disabled
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(menu_event(service, 1, "clicked").error, "");
    EXPECT_EQ(chosen_, (std::vector<std::string>{"open"}));
    // No item has the number 9. An unknown id is an error for a single event, unlike a disabled
    // item.
    EXPECT_EQ(menu_event(service, 9, "clicked").error, "org.freedesktop.DBus.Error.InvalidArgs");

    GVariantBuilder events;
    g_variant_builder_init(&events, G_VARIANT_TYPE("a(isvu)"));
    // The unknown id comes first on purpose: it must not stop the valid click after it from being
    // handled.
    g_variant_builder_add(&events, "(isvu)", 9, "clicked", g_variant_new_int32(0), 0u);
    g_variant_builder_add(&events, "(isvu)", 1, "clicked", g_variant_new_int32(0), 0u);
    const auto group =
        call(service, "/MenuBar", "com.canonical.dbusmenu", "EventGroup", g_variant_new("(a(isvu))", &events));
    // A group with some unknown ids still succeeds. Those ids come back in the reply, here 9
    // alone, while the click on item 1 adds a second "open".
    ASSERT_EQ(group.error, "");
    VariantPtr errors{g_variant_get_child_value(group.value.get(), 0)};
    gsize count = 0;
    // The array points into `errors`, which owns the data, and count is in elements, not bytes.
    const auto* ids = static_cast<const gint32*>(g_variant_get_fixed_array(errors.get(), &count, sizeof(gint32)));
    EXPECT_EQ(std::vector<gint32>(ids, ids + count), std::vector<gint32>{9});
    EXPECT_EQ(chosen_, (std::vector<std::string>{"open", "open"}));
}

// The host reports a click as one method call, while the handler gets two events for it, button
// down and then up. Both have arrived by the time the call is answered.
TEST_F(TrayHostTest, ClicksOnTheIconArriveAsPressThenRelease) {
    const auto service = show_icon(sample_options());
    const std::pair<const char*, MouseButton> cases[] = {
        {"Activate", MouseButton::Left},
        {"SecondaryActivate", MouseButton::Middle},
        {"ContextMenu", MouseButton::Right},
    };
    for (const auto& [method, button] : cases) {
        // Leaves only the events of one method, so the count of 2 below holds for each case.
        clicks_.clear();
        const auto reply =
            call(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", method, g_variant_new("(ii)", 10, 20));
        EXPECT_EQ(reply.error, "") << method;
        ASSERT_EQ(clicks_.size(), 2u) << method;
        for (const auto& click : clicks_) {
            EXPECT_EQ(click.kind, TrayIconEventKind::Click) << method;
            EXPECT_EQ(click.button, button) << method;
        }
        EXPECT_EQ(clicks_[0].button_state, MouseButtonState::Down) << method;
        EXPECT_EQ(clicks_[1].button_state, MouseButtonState::Up) << method;
    }
}

// Needs no bus for the check itself, so it stands outside the fixture.
TEST(TrayIconOptions, ItemIdsMustBeSetAndDistinctAndThePictureWhole) {
    const auto item = [](std::string id) { return platform::MenuItem{.id = std::move(id), .text = "x", .enabled = true}; };
    struct Case {
        const char* what;
        std::vector<platform::MenuItem> items;
        std::optional<base::RgbaImage> icon;
        bool ok;
    };
    // A picture needs width x height x 4 bytes: 1 x 1 takes the 4 given, while 2 x 2 would need
    // 16. For 0 x 0 the empty pixel list does match, so it is refused for its size. An empty menu
    // is accepted.
    const Case cases[] = {
        {"two items, no picture", {item("a"), item("b")}, std::nullopt, true},
        {"a whole picture", {}, base::RgbaImage{1, 1, {1, 2, 3, 4}}, true},
        {"an item without id", {item("a"), item("")}, std::nullopt, false},
        {"an id used twice", {item("a"), item("a")}, std::nullopt, false},
        {"pixels missing", {}, base::RgbaImage{2, 2, {1, 2, 3, 4}}, false},
        {"no size", {}, base::RgbaImage{0, 0, {}}, false},
    };
    for (const auto& [what, items, icon, ok] : cases) {
        platform::TrayIconOptions options{.id = "t", .menu = {items}, .menu_on_left_click = false, .tooltip = "",
                                 .icon = icon, .on_menu_event = nullptr, .on_tray_icon_event = nullptr};
        EXPECT_EQ(platform::check_tray_icon_options(options).ok(), ok) << what;
        // Refused options must also make create_icon fail. Accepted ones are only checked, since
        // this test has no private bus to show an icon on.
        if (!ok) {
            EXPECT_FALSE(platform::make_status_notifier_tray()->create_icon(options).ok())
                << what;
        }
    }
}

}  // namespace
