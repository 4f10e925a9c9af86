// Platform layers against a private desktop: XDG directories of their own whose handlers only
// record what they were asked to open. Outside the session run there is no bus and no display,
// so nothing real can be reached; the session run (OXEL_PLATFORM_SESSION_TESTS=1 under
// `xvfb-run -a dbus-run-session --`) adds the tests that need a session bus or an X display.

#include "platform/dock_tile.hpp"
#include "platform/graphics_device.hpp"
#include "platform/idle_time.hpp"
#include "platform/system_opener.hpp"
#include "test_kit.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// Just the exact value "1" switches the session tests on; unset, empty or anything else leaves
// them skipped.
bool session_run() {
    const char* flag = std::getenv("OXEL_PLATFORM_SESSION_TESTS");
    return flag != nullptr && std::string(flag) == "1";
}

// Creates missing parent directories, so callers can name nested paths directly, and replaces a
// file that is already there.
void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file that does not exist yet reads as no lines, which lets wait_for_lines poll before a
// handler has started.
Lines read_lines(const fs::path& path) {
    Lines lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The file's lines once there are at least `count` of them, or when the wait is over.
Lines wait_for_lines(const fs::path& path, std::size_t count) {
    // Reads before the first sleep, then every 10 ms for up to 5 seconds. On a timeout it returns
    // what is there, so the caller's comparison fails and shows the actual lines.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    Lines lines = read_lines(path);
    while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        lines = read_lines(path);
    }
    return lines;
}

// A desktop whose applications are two shell scripts: one records its argument, the other
// records it and then keeps running, like a browser that stays open.
class TestDesktop {
public:
    TestDesktop() {
        records = root / "records";
        lingering_pid = root / "lingering.pid";

        // Appends one line per launch, so a handler started twice by mistake shows up as two
        // records.
        write_script(root / "record", "printf '%s\\n' \"$1\" >> '" + records.string() + "'\n");
        // The process id is written before the record, so a test that has seen the record can rely
        // on the id. exec replaces the shell with sleep under the same id; without it, a signal to
        // that id would end the shell and leave sleep running.
        write_script(root / "record-and-linger", "echo $$ > '" + lingering_pid.string() + "'\n" +
                                                     "printf '%s\\n' \"$1\" >> '" + records.string() + "'\n" +
                                                     "exec sleep 30\n");
        write_entry("oxel-test-recorder.desktop", root / "record",
                    "x-scheme-handler/x-oxel-test;text/plain;inode/directory;");
        write_entry("oxel-test-lingering.desktop", root / "record-and-linger", "x-scheme-handler/x-oxel-linger;");
        // Names the default application for each type, so the choice of handler does not depend on
        // the order in which the entries are found.
        write_file(root / "config/mimeapps.list",
                   "[Default Applications]\n"
                   "x-scheme-handler/x-oxel-test=oxel-test-recorder.desktop\n"
                   "text/plain=oxel-test-recorder.desktop\n"
                   "inode/directory=oxel-test-recorder.desktop\n"
                   "x-scheme-handler/x-oxel-linger=oxel-test-lingering.desktop\n");
        // The system's MIME database, but none of the system's applications.
        fs::create_directories(root / "system-data");
        // GIO uses this database to recognise the type of a file, which the tests with text files
        // depend on. Where the system has none, no dangling link is made.
        if (fs::exists("/usr/share/mime")) {
            fs::create_directory_symlink("/usr/share/mime", root / "system-data/mime");
        }

        // GLib reads these once, at first use: set before any GLib call.
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        // Replaces the system's data directories, so installed applications cannot be picked as
        // handlers and start for real.
        setenv("XDG_DATA_DIRS", (root / "system-data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root / "system-config").c_str(), 1);
        // With a desktop name set, GIO would also look for mimeapps.list files specific to that
        // desktop.
        unsetenv("XDG_CURRENT_DESKTOP");
        // Keeps GIO on its built-in local file access instead of a virtual file system service
        // reached over the bus.
        setenv("GIO_USE_VFS", "local", 1);
    }
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    // What the handlers recorded, once there are at least `count` lines or the wait is over.
    Lines wait_for_records(std::size_t count) const { return wait_for_lines(records, count); }

    test_kit::TemporaryDirectory temporary;
    // Refers to the path inside temporary, so it must be declared after it. A copied object would
    // still refer to the first one's directory, which is one reason copying is deleted.
    const fs::path& root = temporary.path();
    fs::path records;
    fs::path lingering_pid;

private:
    static void write_script(const fs::path& path, const std::string& body) {
        write_file(path, "#!/bin/sh\n" + body);
        // The handler scripts are started through the Exec line of their entry, which requires the
        // execute permission.
        fs::permissions(path, fs::perms::owner_all);
    }

    void write_entry(const std::string& id, const fs::path& program, const std::string& mime_types) const {
        // The id serves as both file name and shown name. %u stands for the one target passed to
        // the script as $1, and NoDisplay hides the entry from menus without stopping it from
        // handling its types.
        write_file(root / "data/applications" / id, "[Desktop Entry]\nType=Application\nName=" + id +
                                                        "\nExec=" + program.string() + " %u\nMimeType=" +
                                                        mime_types + "\nNoDisplay=true\n");
    }
};

// Set in main before the tests run and valid until they are over. It is a pointer and not a global
// object because main has to prepare the environment before the desktop is built.
TestDesktop* test_desktop = nullptr;

class SystemOpenerTest : public testing::Test {
protected:
    // Clears what earlier tests recorded, so waiting for one line means a line of this test.
    // Removing a file that does not exist is not an error.
    void SetUp() override { fs::remove(test_desktop->records); }

    std::unique_ptr<platform::SystemOpener> opener = platform::make_linux_system_opener();
};

TEST_F(SystemOpenerTest, OpensUrlWithTheHandlerOfItsScheme) {
    EXPECT_TRUE(opener->open("x-oxel-test:hello?to=you"));
    // open() returns without waiting for the handler, so the record may appear a little later.
    EXPECT_EQ(test_desktop->wait_for_records(1), Lines{"x-oxel-test:hello?to=you"});
}

// GIO hands a local file to the handler's %u as its path.
TEST_F(SystemOpenerTest, OpensAbsolutePathWithTheHandlerOfItsType) {
    // The space in the name shows that the path reaches the handler as a single argument.
    const fs::path note = test_desktop->root / "my note.txt";
    write_file(note, "hello\n");
    EXPECT_TRUE(opener->open(note.string()));
    EXPECT_EQ(test_desktop->wait_for_records(1), Lines{note.string()});
}

TEST_F(SystemOpenerTest, AnswersFalseWhenNothingCanBeLaunched) {
    // In turn: a scheme without a handler, a missing file, empty text, and a text with a zero byte
    // inside. The last is built with its length, 12 + 3 + 1 + 4 = 20, because a plain C string
    // would end at the zero byte and leave "x-oxel-test:cut", whose scheme does have a handler.
    const std::vector<std::string> targets = {
        "x-oxel-unhandled:hello",
        (test_desktop->root / "missing.txt").string(),
        "",
        std::string("x-oxel-test:cut\0here", 20),
    };
    for (const std::string& target : targets) {
        EXPECT_FALSE(opener->open(target)) << target;
    }
}

TEST_F(SystemOpenerTest, ReturnsWhileTheLaunchedApplicationKeepsRunning) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(opener->open("x-oxel-linger:page"));
    // The handler sleeps for 30 seconds, so an opener that waited for it to exit would miss this
    // limit by far.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    // The handler writes its id, then its record, then lingers: end it once it has recorded.
    EXPECT_EQ(test_desktop->wait_for_records(1), Lines{"x-oxel-linger:page"});
    const Lines pid = wait_for_lines(test_desktop->lingering_pid, 1);
    // Must be an ASSERT: front() on an empty list would be undefined, and a wrong id could signal
    // some other process.
    ASSERT_EQ(pid.size(), 1u);
    kill(std::stoi(pid.front()), SIGTERM);
}

TEST_F(SystemOpenerTest, RevealWithoutFileManagerOpensTheContainingFolder) {
    const fs::path report = test_desktop->root / "docs/report.txt";
    write_file(report, "numbers\n");
    EXPECT_TRUE(opener->reveal(report.string()));
    // The record names the folder and not the report, which shows that reveal fell back to opening
    // the parent directory.
    EXPECT_EQ(test_desktop->wait_for_records(1), Lines{(test_desktop->root / "docs").string()});
}

TEST_F(SystemOpenerTest, RevealOfNothingAnswersFalse) {
    EXPECT_FALSE(opener->reveal((test_desktop->root / "missing.txt").string()));
    EXPECT_FALSE(opener->reveal(""));
}

TEST(DockTileTest, KeepsTheLastLabel) {
    const auto tile = platform::make_linux_dock_tile("oxel-test.desktop");
    EXPECT_EQ(tile->badge_label(), std::nullopt);
    // Covers a number, a symbol, an empty label and no label. Empty and absent must stay distinct,
    // and the label is kept even when there is no bus to publish it on.
    const std::vector<std::optional<std::string>> labels = {"3", "●", "", std::nullopt};
    for (const std::optional<std::string>& label : labels) {
        tile->set_badge_label(label);
        EXPECT_EQ(tile->badge_label(), label);
    }
}

TEST(IdleTimeTest, WithoutDisplayAnswersMinusOne) {
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because unsetenv may invalidate the pointer from getenv. The value is
    // put back at the end, since later tests in a session run need the display.
    const std::optional<std::string> saved = display ? std::optional<std::string>(display) : std::nullopt;
    unsetenv("DISPLAY");
    EXPECT_EQ(platform::make_linux_idle_time()->idle_seconds(), -1);
    if (saved) {
        setenv("DISPLAY", saved->c_str(), 1);
    }
}

// --- tests that need the session bus or the X display ---

class PlatformSession : public SystemOpenerTest {
protected:
    void SetUp() override {
        if (!session_run()) {
            // Skipping in SetUp also skips the test body, so the tests below may rely on the bus
            // and the display.
            GTEST_SKIP() << "needs the session run (xvfb-run -a dbus-run-session)";
        }
        // The override replaces the base version, so it has to be called for the old records to be
        // cleared.
        SystemOpenerTest::SetUp();
    }
};

// unique_ptr calls its deleter for non-null pointers alone, so g_object_unref is not handed a null
// connection.
struct GObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Connection = std::unique_ptr<GDBusConnection, GObjectDeleter>;

// A connection of its own, so the test's traffic goes through the bus like anybody else's.
Connection private_session_connection() {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    // The two flags make GDBus authenticate as a client and register with the message bus. Error
    // details are not collected: a failure shows as a null connection, which both users of this
    // function check for.
    Connection connection(g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    g_free(address);
    return connection;
}

// Waits for the bus daemon's answer with the default timeout (-1). The caller owns the returned
// reply and must unref it; an error gives null. A floating parameters value is taken over by the
// call.
GVariant* call_bus_daemon(GDBusConnection* connection, const char* method, GVariant* parameters) {
    return g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                       -1, nullptr, nullptr);
}

struct LauncherUpdate {
    std::string app_uri;
    // No case expects -1, so a signal without a count is told apart from one that carries 0.
    std::int64_t count = -1;
    bool count_visible = false;
    bool urgent = false;
};

// Collects launcher signals on a main context of its own. The callback runs while next_update
// iterates that context, on the test's own thread, so updates_ needs no lock.
class LauncherEntryListener {
public:
    LauncherEntryListener() : context_(g_main_context_new()) {
        // GDBus delivers signals to the context that is the thread's default at the time of
        // subscribing. Without this push they would go to the global one, which nothing here
        // iterates.
        g_main_context_push_thread_default(context_);
        connection_ = private_session_connection();
        if (connection_) {
            g_dbus_connection_signal_subscribe(connection_.get(), nullptr, "com.canonical.Unity.LauncherEntry",
                                               "Update", nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_update, this,
                                               nullptr);
            // A round trip after the match rule: the bus has it before anything is emitted.
            g_variant_unref(call_bus_daemon(connection_.get(), "GetId", nullptr));
        }
        // Needed just while connecting and subscribing; next_update names the context explicitly.
        g_main_context_pop_thread_default(context_);
    }
    ~LauncherEntryListener() {
        // Released by hand because members are destroyed after this body, when the context
        // reference would already be gone.
        connection_.reset();
        g_main_context_unref(context_);
    }
    LauncherEntryListener(const LauncherEntryListener&) = delete;
    LauncherEntryListener& operator=(const LauncherEntryListener&) = delete;

    bool connected() const { return connection_ != nullptr; }

    std::optional<LauncherUpdate> next_update() {
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (updates_.empty() && std::chrono::steady_clock::now() < deadline) {
            // FALSE keeps the iteration from blocking, so the deadline of 2 seconds holds even if
            // no signal arrives. The short sleep avoids a busy loop when there was nothing to
            // dispatch.
            if (!g_main_context_iteration(context_, FALSE)) {
                std::this_thread::sleep_for(2ms);
            }
        }
        if (updates_.empty()) {
            return std::nullopt;
        }
        // Hands out the oldest update first, one per call, so a test can match updates to its
        // changes in order.
        LauncherUpdate update = updates_.front();
        updates_.erase(updates_.begin());
        return update;
    }

private:
    static void on_update(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GVariant* parameters, gpointer self) {
        LauncherUpdate update;
        const gchar* app_uri = nullptr;
        GVariant* properties = nullptr;
        // "&s" borrows the string from parameters, so it is copied into app_uri. "@a{sv}" returns
        // a new reference to the dictionary, which is released after the lookups.
        g_variant_get(parameters, "(&s@a{sv})", &app_uri, &properties);
        update.app_uri = app_uri;
        // A lookup leaves its variable untouched when the key is missing or has another type, so
        // these defaults survive. "b" writes a gboolean, which is an int, so the bool members
        // cannot be passed directly.
        gint64 count = -1;
        gboolean count_visible = FALSE;
        gboolean urgent = FALSE;
        g_variant_lookup(properties, "count", "x", &count);
        g_variant_lookup(properties, "count-visible", "b", &count_visible);
        g_variant_lookup(properties, "urgent", "b", &urgent);
        g_variant_unref(properties);
        update.count = count;
        update.count_visible = count_visible;
        update.urgent = urgent;
        static_cast<LauncherEntryListener*>(self)->updates_.push_back(update);
    }

    GMainContext* context_;
    Connection connection_;
    std::vector<LauncherUpdate> updates_;
};

TEST_F(PlatformSession, DockTilePublishesTheLabelAsLauncherBadge) {
    // Subscribed before the tile exists, so the first published label cannot be missed.
    LauncherEntryListener listener;
    ASSERT_TRUE(listener.connected());
    const auto tile = platform::make_linux_dock_tile("oxel-test.desktop");

    struct Case {
        std::optional<std::string> label;
        std::int64_t count;
        bool count_visible;
        bool urgent;
    };
    // A label that is wholly a number is shown as a count; any other text, even an empty one,
    // becomes an urgent mark without a count, and no label clears both. "9+" is not read as 9, and
    // the label of twenty nines exceeds the 64-bit maximum of 9,223,372,036,854,775,807.
    const std::vector<Case> cases = {
        {"3", 3, true, false},
        {"120", 120, true, false},
        {"●", 0, false, true},
        {"", 0, false, true},
        {"9+", 0, false, true},
        {"99999999999999999999", 0, false, true},
        {std::nullopt, 0, false, false},
    };
    for (const Case& expected : cases) {
        tile->set_badge_label(expected.label);
        // Taking one update per label keeps both sides in step; a missing one ends the test, since
        // the checks below read its content.
        const std::optional<LauncherUpdate> update = listener.next_update();
        ASSERT_TRUE(update) << expected.label.value_or("(absent)");
        EXPECT_EQ(update->app_uri, "application://oxel-test.desktop");
        EXPECT_EQ(update->count, expected.count) << expected.label.value_or("(absent)");
        EXPECT_EQ(update->count_visible, expected.count_visible) << expected.label.value_or("(absent)");
        EXPECT_EQ(update->urgent, expected.urgent) << expected.label.value_or("(absent)");
    }
}

// org.freedesktop.FileManager1 on the test bus, answering ShowItems from a thread of its own.
class FakeFileManager {
public:
    FakeFileManager() {
        std::promise<bool> ready;
        std::future<bool> owns_name = ready.get_future();
        thread_ = std::thread([this, &ready] { serve(ready); });
        // Blocks until the thread knows whether it owns the name, so a test cannot call reveal too
        // early. It also keeps the local promise, which the thread uses by reference, in place
        // until it is answered.
        owns_name_ = owns_name.get();
    }
    ~FakeFileManager() {
        g_main_loop_quit(loop_);
        thread_.join();
    }
    FakeFileManager(const FakeFileManager&) = delete;
    FakeFileManager& operator=(const FakeFileManager&) = delete;

    bool owns_name() const { return owns_name_; }

    Lines take_shown_items() {
        const std::lock_guard lock(mutex_);
        // Empties the list as it returns it, so the next call shows just the requests made since.
        return std::exchange(shown_items_, {});
    }

    // Atomic because the test changes it while the service thread reads it for each request.
    std::atomic<bool> accepts{true};

private:
    // The argument types, an array of strings and a string, must agree with the format that
    // on_method_call unpacks.
    static constexpr const char* kIntrospection =
        "<node><interface name='org.freedesktop.FileManager1'>"
        "<method name='ShowItems'><arg type='as' direction='in'/><arg type='s' direction='in'/></method>"
        "</interface></node>";

    void serve(std::promise<bool>& ready) {
        GMainContext* context = g_main_context_new();
        // Makes calls to the registered object arrive in this context and so on this thread, where
        // the loop below dispatches them while the test waits inside reveal.
        g_main_context_push_thread_default(context);
        loop_ = g_main_loop_new(context, FALSE);
        Connection connection = private_session_connection();
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        const GDBusInterfaceVTable vtable{on_method_call, nullptr, nullptr, {}};
        guint registration = 0;
        guint name_reply = 0;
        if (connection) {
            // The object is registered before the name is requested, so whoever finds the name
            // owned also finds the object behind it.
            registration = g_dbus_connection_register_object(connection.get(), "/org/freedesktop/FileManager1",
                                                             node->interfaces[0], &vtable, this, nullptr, nullptr);
            // Makes the bus refuse at once if another process holds the name, instead of placing
            // this connection in the queue for it.
            constexpr guint32 kDoNotQueue = 4;
            GVariant* reply = call_bus_daemon(connection.get(), "RequestName",
                                              g_variant_new("(su)", "org.freedesktop.FileManager1", kDoNotQueue));
            if (reply != nullptr) {
                g_variant_get(reply, "(u)", &name_reply);
                g_variant_unref(reply);
            }
        }
        constexpr guint kPrimaryOwner = 1;
        // name_reply is still 0 if connecting or the request failed, so those cases report false
        // just like a name held by someone else. loop_ was set earlier, so the constructor's
        // thread can use it once it has this answer.
        ready.set_value(name_reply == kPrimaryOwner);
        g_main_loop_run(loop_);

        // Reached after the loop has been quit. The object is unregistered while its connection
        // still exists, and the context goes last because the loop and the connection used it.
        if (registration != 0) {
            g_dbus_connection_unregister_object(connection.get(), registration);
        }
        connection.reset();
        g_dbus_node_info_unref(node);
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    static void on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self_pointer) {
        auto* self = static_cast<FakeFileManager*>(self_pointer);
        const gchar** uris = nullptr;
        const gchar* startup_id = nullptr;
        // "^a&s" allocates the array but borrows its strings from parameters. That is why each
        // string is copied and g_free releases the array alone.
        g_variant_get(parameters, "(^a&s&s)", &uris, &startup_id);
        {
            // The items are stored and the lock released before the reply is sent, so they are in
            // place once reveal has its answer. They are recorded even for a request that is then
            // refused.
            const std::lock_guard lock(self->mutex_);
            for (const gchar** uri = uris; *uri != nullptr; ++uri) {
                self->shown_items_.emplace_back(*uri);
            }
        }
        g_free(uris);
        if (self->accepts) {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "refused");
        }
    }

    std::thread thread_;
    GMainLoop* loop_ = nullptr;
    bool owns_name_ = false;
    std::mutex mutex_;
    Lines shown_items_;
};

TEST_F(PlatformSession, RevealAsksTheFileManagerAndFallsBackWhenItRefuses) {
    FakeFileManager file_manager;
    ASSERT_TRUE(file_manager.owns_name());
    const fs::path report = test_desktop->root / "shared/report.txt";
    write_file(report, "numbers\n");
    // Simple joining gives the right URI as long as the path has no characters that need
    // percent-encoding.
    const std::string report_uri = "file://" + report.string();

    EXPECT_TRUE(opener->reveal(report.string()));
    EXPECT_EQ(file_manager.take_shown_items(), Lines{report_uri});
    // A folder opened by mistake would be recorded by a separate process, so it gets time to
    // appear before its absence is checked.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(read_lines(test_desktop->records), Lines{}) << "the folder was opened as well";

    file_manager.accepts = false;
    // reveal still answers true after the refusal, because opening the containing folder
    // succeeded. The request seen by the file manager and the record of the folder show that both
    // ways were tried.
    EXPECT_TRUE(opener->reveal(report.string()));
    EXPECT_EQ(file_manager.take_shown_items(), Lines{report_uri});
    EXPECT_EQ(test_desktop->wait_for_records(1), Lines{report.parent_path().string()});
}

TEST_F(PlatformSession, IdleTimeCountsSecondsSinceTheLastInput) {
    const auto idle = platform::make_linux_idle_time();
    const double before = idle->idle_seconds();
    // Rules out the -1 that stands for no answer, which would make the difference below
    // meaningless.
    ASSERT_GE(before, 0);
    EXPECT_LT(before, 60);
    std::this_thread::sleep_for(300ms);
    // Accepts a difference of 0.15 to 0.45 seconds. A clock of whole seconds would give 0 or 1 and
    // fail, so fractions must be kept.
    EXPECT_NEAR(idle->idle_seconds() - before, 0.3, 0.15);
}

TEST(GraphicsDevice, ARenderNodeMeansAGpu) {
    struct Case {
        const char* name;
        std::vector<const char*> entries;
        bool gpu;
    };
    const Case cases[] = {
        {"render-node", {"card0", "renderD128"}, true},
        {"display-only", {"card0"}, false},
        {"empty", {}, false},
    };
    for (const auto& [name, entries, gpu] : cases) {
        const fs::path dri = test_desktop->root / "dri" / name;
        fs::create_directories(dri);
        // Creates ordinary files, so the answer depends on the names in the directory and needs no
        // real device.
        for (const char* entry : entries) std::ofstream(dri / entry).put('\n');
        EXPECT_EQ(platform::has_gpu_render_node(dri), gpu) << name;
    }
    // A directory that does not exist means no GPU, not an exception.
    EXPECT_FALSE(platform::has_gpu_render_node(test_desktop->root / "dri" / "missing"));
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!session_run()) {
        // Points to a socket that does not exist, so a connection attempt fails instead of
        // reaching the bus of the user who runs the tests. Set, like the display, before the first
        // GLib call.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/oxel-test-bus", 1);
        unsetenv("DISPLAY");
    }
    // Built after the bus and display are settled and before any test runs, because its
    // constructor sets the directories that GLib reads at first use. As a local of main it
    // outlives the tests that reach it through test_desktop.
    TestDesktop desktop;
    test_desktop = &desktop;
    return RUN_ALL_TESTS();
}
