// The shell's plug-in commands that need no display: system opener, deep links, the page's
// log records, app, event, path and image, with the platform's fake backends.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fake_system_opener.hpp"
#include "shell/plugins/core_plugins.hpp"
#include "shell/plugins/deep_link_plugin.hpp"
#include "shell/plugins/image_plugin.hpp"
#include "shell/plugins/logging_plugin.hpp"
#include "shell/plugins/opener_plugin.hpp"
#include "shell/plugins/path_plugin.hpp"
#include "test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_kit::call;
using test_kit::resolved;

// Copies the stream's buffer in one go, so line ends stay as written. A file that cannot be opened
// reads as empty text.
std::string read_text(const fs::path& file) {
    std::ifstream input(file);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

TEST(OpenerPlugin, OpensOnlyWhatThePatternAccepts) {
    struct Case {
        std::string target;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/a?b=c", true},
        {"http://localhost:5174/", true},
        {"mailto:ana@example.com", true},
        {"tel:+5511999990000", false},  // "+" is no word character
        {"tel:5511999990000", true},
        {"/home/ana/Downloads/report.pdf", true},
        {"ftp://files.example.com/a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"/", false},
        {"https://example.com/\nsecond", false},
    };
    for (const auto& [target, opened] : cases) {
        // A fresh opener for each case, so that its record holds nothing from the case before.
        platform::FakeSystemOpener opener;
        auto plugin = shell::opener_plugin(opener);
        const auto answer = call(plugin, "open", {{"path", target}});
        EXPECT_EQ(answer.value.has_value(), opened) << target << ": " << answer.error;
        // Checks the side effect as well as the answer: an accepted target reaches the opener
        // unchanged, a refused one does not reach it.
        EXPECT_EQ(opener.opened, opened ? std::vector<std::string>{target} : std::vector<std::string>{}) << target;
        if (!opened) {
            EXPECT_NE(answer.error.find("not allowed to open"), std::string::npos) << answer.error;
        }
    }
}

TEST(OpenerPlugin, ReportsAFailedOpeningAndRefusesAChosenProgram) {
    // Built with false, this fake reports failure, so an address that the pattern accepts still
    // ends in an error, one with a different text from a refusal.
    platform::FakeSystemOpener failing{false};
    auto plugin = shell::opener_plugin(failing);
    EXPECT_EQ(call(plugin, "open", {{"path", "https://example.com"}}).error,
              "no application could open https://example.com");

    platform::FakeSystemOpener opener;
    auto choosing = shell::opener_plugin(opener);
    const auto answer = call(choosing, "open", {{"path", "https://example.com"}, {"with", "/bin/sh"}});
    EXPECT_NE(answer.error.find("`with`"), std::string::npos) << answer.error;
    // A null `with` counts as no choice of program, so this call goes through where the one with
    // "/bin/sh" was refused.
    EXPECT_EQ(call(choosing, "open", {{"path", "https://example.com"}, {"with", nullptr}}), resolved(nullptr));
    EXPECT_NE(call(choosing, "open", {{"path", 3}}).error.find("`path`"), std::string::npos);
    // Of the three calls made with this opener one was let through; the chosen program and the
    // non-text path were turned away before anything was opened.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com"});
}

TEST(DeepLinks, OnlyLinksOfTheSchemeAfterTheProgramsPathCount) {
    const std::vector<std::string> arguments = {
        "oxel://app/program-path-is-not-a-link",
        "--automation",
        "oxel://app/c/1/chat",
        "OXEL://app/auth/callback?code=X&state=Y",
        "oxel-other://app/x",
        "https://example.com",
        "oxel:",  // a link all the same: the page decides what it opens
        "not a url",
        std::string("oxel://app/a\0b", 14),
        "oxel://app/\xff\xfe",  // not UTF-8: no page could be handed it
        "oxel://app/c/2",
    };
    // Links come out in the order of the arguments and in their own spelling, although the scheme
    // is matched without regard to case. "oxel-other" shows that a scheme has to match as a whole,
    // not by its beginning.
    EXPECT_EQ(shell::deep_links_in(arguments, {"oxel"}),
              (std::vector<std::string>{"oxel://app/c/1/chat", "OXEL://app/auth/callback?code=X&state=Y", "oxel:",
                                        "oxel://app/c/2"}));
    // Without a configured scheme nothing counts as a link, not even "oxel:".
    EXPECT_TRUE(shell::deep_links_in(arguments, {}).empty());
}

TEST(DeepLinks, SchemesComeFromTheSettings) {
    // An entry that is not text, here 3, is passed over and its neighbours are kept.
    EXPECT_EQ(shell::deep_link_schemes({{"desktop", {{"schemes", {"oxel", 3, "other"}}}}}),
              (std::vector<std::string>{"oxel", "other"}));
    // Settings of the wrong shape at one of the levels give an empty list instead of an exception.
    for (const json& malformed : {json(nullptr), json("oxel"), json{{"desktop", {"oxel"}}},
                                  json{{"desktop", {{"schemes", "oxel"}}}}}) {
        EXPECT_TRUE(shell::deep_link_schemes(malformed).empty()) << malformed;
    }
}

TEST(DeepLinks, GetCurrentAnswersTheStartUpLinksOrNull) {
    const json settings = {{"desktop", {{"schemes", {"oxel"}}}}};
    auto core = test_kit::core();

    shell::DeepLinks started_with_link{{"/usr/bin/app", "--automation", "oxel://app/c/9?x=1"}};
    auto plugin = started_with_link.plugin();
    // The schemes are in the settings that setup receives, so it has to run before get_current can
    // pick the links out of the arguments.
    plugin.setup(shell::AppHandle{core}, settings);
    EXPECT_EQ(call(plugin, "get_current"), resolved(json::array({"oxel://app/c/9?x=1"})));

    shell::DeepLinks started_plain{{"/usr/bin/app"}};
    auto plain = started_plain.plugin();
    plain.setup(shell::AppHandle{core}, settings);
    // With no link the answer is null, not an empty array; the page has to tell the two apart.
    EXPECT_EQ(call(plain, "get_current"), resolved(nullptr));
    EXPECT_EQ(test_kit::table_of(plain).find("plugin:deep-link|register_listener"), nullptr);
}

// Gives each test its own log file. SetUp runs once the members exist and TearDown before they are
// destroyed, so logging is shut down before the directory that holds its file goes away.
class PageLogTest : public ::testing::Test {
protected:
    void SetUp() override { base::logging::init(log_file()); }
    void TearDown() override { base::logging::shutdown(); }
    fs::path log_file() const { return temporary_.path() / "Oxel.log"; }

    test_kit::TemporaryDirectory temporary_;
    shell::Plugin plugin_ = shell::logging_plugin();
};

TEST_F(PageLogTest, LevelsAndTargetReachTheLogFile) {
    // Pairs the page's numeric levels with a message of the same name, so that the searches below
    // can tell the records apart.
    const std::pair<int, const char*> levels[] = {{1, "trace"}, {2, "debug"}, {3, "info"}, {4, "warn"}, {5, "error"}};
    for (const auto& [level, message] : levels) {
        // The two lowest levels are answered with null like the others, although their records do
        // not end up in the file.
        EXPECT_EQ(call(plugin_, "log", {{"level", level}, {"message", message}}), resolved(nullptr));
    }
    EXPECT_EQ(call(plugin_, "log", {{"level", 3}, {"message", "located"}, {"location", "index.js:4:2"}}),
              resolved(nullptr));
    const auto text = read_text(log_file());
    // Searches the whole file, so neither the message nor a lower-case level name may turn up.
    EXPECT_EQ(text.find("trace"), std::string::npos) << text;
    EXPECT_EQ(text.find("debug"), std::string::npos) << text;
    // The search starts at the bracket that closes the part before the target, so it does not
    // depend on what stands there, such as the time.
    EXPECT_NE(text.find("][webview][INFO] info\n"), std::string::npos) << text;
    EXPECT_NE(text.find("][webview][WARN] warn\n"), std::string::npos) << text;
    EXPECT_NE(text.find("][webview][ERROR] error\n"), std::string::npos) << text;
    // A location is joined to the target after a colon: "webview" and "index.js:4:2" become
    // "webview:index.js:4:2".
    EXPECT_NE(text.find("][webview:index.js:4:2][INFO] located\n"), std::string::npos) << text;
}

TEST_F(PageLogTest, ARecordIsAlwaysOneLine) {
    // The message holds a newline followed by text in the form of a genuine record, then a
    // carriage return and a control byte.
    EXPECT_EQ(call(plugin_, "log", {{"level", 5}, {"message", "one\n[2024-01-01][00:00:00][app_lib][ERROR] forged\r\x01"}}),
              resolved(nullptr));
    const auto text = read_text(log_file());
    // Control characters are written out as visible escapes: the newline becomes a backslash and
    // an n, byte 1 becomes the four characters \x01. Only the last \n of this pattern is a real
    // line end.
    EXPECT_NE(text.find("[webview][ERROR] one\\n[2024-01-01][00:00:00][app_lib][ERROR] forged\\r\\x01\n"),
              std::string::npos)
        << text;
    // The one newline is the one that ends the record, so the imitated record cannot start a line
    // of its own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(PageLogTest, BadArgumentsAreRejectedAndLogNothing) {
    // Levels run from 1 to 5, so 0 and 6 lie just outside. A fraction, a number given as text and
    // a missing level are refused too, and an optional location still has to be text.
    const std::pair<json, const char*> cases[] = {
        {{{"level", 0}, {"message", "m"}}, "level"},
        {{{"level", 6}, {"message", "m"}}, "level"},
        {{{"level", 2.5}, {"message", "m"}}, "level"},
        {{{"level", "3"}, {"message", "m"}}, "level"},
        {{{"message", "m"}}, "level"},
        {{{"level", 3}}, "message"},
        {{{"level", 3}, {"message", "m"}, {"location", 7}}, "location"},
    };
    for (const auto& [args, key] : cases) {
        const auto answer = call(plugin_, "log", args);
        EXPECT_FALSE(answer.value) << args;
        // The error has to name both the argument at fault and the full command name with its
        // plug-in prefix.
        EXPECT_NE(answer.error.find(std::string("`") + key + "` for command `plugin:log|log`"), std::string::npos)
            << answer.error;
    }
    // Checked once after the loop: none of the refused calls may have left a record.
    EXPECT_EQ(read_text(log_file()), "");
}

// Plug-ins from one call share one resource table; a second call starts with a new one. Tests that
// hand ids from one plug-in to another therefore have to take both from the same list.
std::vector<shell::Plugin> core_plugins() { return shell::core_plugins(std::make_shared<shell::ResourceTable>()); }

// The name has to be in the list, since the result of the search is dereferenced as it is. The
// reference points into the vector and holds as long as that is neither destroyed nor resized.
shell::Plugin& core_plugin(std::vector<shell::Plugin>& plugins, const std::string& name) {
    return *std::find_if(plugins.begin(), plugins.end(), [&](const shell::Plugin& p) { return p.name == name; });
}

TEST(AppPlugin, AnswersWhatTheProgramSaysAboutItself) {
    auto plugins = core_plugins();
    auto& app = core_plugin(plugins, "app");
    EXPECT_EQ(call(app, "name"), resolved("Oxel"));
    EXPECT_EQ(call(app, "version"), resolved("1.0.50"));
    // Compared with the configuration of the test core and not with a literal, so a changed
    // identifier needs no change here.
    EXPECT_EQ(call(app, "identifier"), resolved(test_kit::core()->context.config.identity.identifier));
    EXPECT_EQ(call(app, "shell_version"), resolved("1.0.50"));
    EXPECT_EQ(call(app, "bundle_type"), resolved(nullptr));
    EXPECT_EQ(call(app, "supports_multiple_windows"), resolved(true));
}

TEST(EventPlugin, ChecksTheEventNameAndTarget) {
    auto plugins = core_plugins();
    auto& events = core_plugin(plugins, "event");
    // The test core has no window: a good call goes as far as the delivery.
    EXPECT_EQ(call(events, "emit", {{"event", "chat/ready:1_a-b"}, {"payload", {1, 2}}}).error,
              "no window to emit chat/ready:1_a-b to");
    // A label that no window has is no error for emit_to: there is simply nobody to deliver to.
    // The plain emit above does fail when there is no window.
    EXPECT_EQ(call(events, "emit_to", {{"target", "elsewhere"}, {"event", "e"}}), resolved(nullptr));
    // The target may also be an object with a kind and a label, with the same result as the bare
    // label.
    EXPECT_EQ(call(events, "emit_to", {{"target", {{"kind", "WebviewWindow"}, {"label", "elsewhere"}}}, {"event", "e"}}),
              resolved(nullptr));
    // The third name would close a string and start a statement if it were pasted into script
    // text, which is why names are limited to a small set of characters. The last case leaves the
    // name out.
    const std::pair<json, const char*> refused[] = {
        {{{"event", "with space"}}, "event"},
        {{{"event", ""}}, "event"},
        {{{"event", "x\"); alert(1); ("}}, "event"},
        {{{"payload", 1}}, "event"},
    };
    for (const auto& [args, key] : refused) {
        EXPECT_NE(call(events, "emit", args).error.find(std::string("`") + key + "`"), std::string::npos) << args;
    }
    // Neither text nor a usable object: null, a number, a kind that lacks its label, and an
    // unknown kind that has one.
    for (const json& target : {json(nullptr), json(3), json{{"kind", "Window"}}, json{{"kind", "Nowhere"}, {"label", "m"}}}) {
        EXPECT_NE(call(events, "emit_to", {{"target", target}, {"event", "e"}}).error.find("`target`"), std::string::npos)
            << target;
    }
    // There is no listen command here, so the call gets the same answer as an unknown name.
    EXPECT_EQ(call(events, "listen", {{"event", "e"}}).error, test_kit::not_found(events, "listen"));
}

TEST(WindowPlugin, WithoutAWindowOrADisplayCommandsSaySo) {
    auto plugins = core_plugins();
    auto& window = core_plugin(plugins, "window");
    // With no label given the command is meant for the window "main", as the error text shows.
    EXPECT_EQ(call(window, "show"), (test_kit::Answer{std::nullopt, "window not found: main"}));
    EXPECT_EQ(call(window, "is_visible", {{"label", "other"}}).error, "window not found: other");
    for (const char* command : {"primary_monitor", "available_monitors"}) {
        // Monitor queries depend on the display and not on a window, so their error differs from
        // the one above.
        EXPECT_EQ(call(window, command).error, "there is no display") << command;
    }
    // Listing the windows does not fail when there are none; the answer is an empty array.
    EXPECT_EQ(call(window, "get_all_windows"), resolved(json::array()));
    EXPECT_EQ(call(window, "activity_name").error, test_kit::not_found(window, "activity_name"));
}

TEST(PathText, WorksOnTextsAlone) {
    using namespace shell::path_text;
    // A ".." removes the name before it: in "/a/b/../c/./d/" it takes b away, the "." and the last
    // slash vanish, and "/a/c/d" is left. With no name left to remove, a relative path keeps its
    // "..", while at the root it is dropped. A path that shrinks to nothing becomes ".".
    const std::pair<std::string, std::string> normalized[] = {
        {"/a/b/../c/./d/", "/a/c/d"}, {"a//b", "a/b"},  {"../../a", "../../a"}, {"/../a", "/a"},
        {"a/..", "."},                {"", "."},        {"/", "/"},              {"./", "."},
    };
    for (const auto& [path, expected] : normalized) EXPECT_EQ(normalize(path), expected) << path;

    // The pieces are joined first and normalized afterwards, so "../Music" cancels "Downloads"
    // from the piece before it.
    EXPECT_EQ(join({"/home/ana", "Downloads", "../Music", "x.mp3"}), "/home/ana/Music/x.mp3");
    // For join a leading slash in a later piece is just a separator, and an empty piece adds
    // nothing.
    EXPECT_EQ(join({"a", "/b", ""}), "a/b");
    // resolve starts from the given directory: "/work", then "x", then "../y" removes "x" again
    // and gives "/work/y".
    EXPECT_EQ(resolve({"x", "../y"}, "/work"), "/work/y");
    // Unlike join, resolve starts afresh at an absolute piece, so "/work" and "x" are forgotten at
    // "/etc".
    EXPECT_EQ(resolve({"x", "/etc", "hosts"}, "/work"), "/etc/hosts");
    EXPECT_EQ(resolve({}, "/work"), "/work");

    EXPECT_EQ(dirname("/home/ana/file.txt"), "/home/ana");
    // A trailing slash does not count as an empty last name: the last name is "home" and its
    // parent is the root.
    EXPECT_EQ(dirname("/home/"), "/");
    EXPECT_EQ(dirname("file.txt"), ".");
    // The root has no parent and yields no value, whereas a bare file name has the parent ".".
    EXPECT_EQ(dirname("/"), std::nullopt);
    EXPECT_EQ(extname("/a/report.final.pdf"), "pdf");
    // A dot that begins the name marks no extension, and neither does one with nothing after it,
    // as the next check shows.
    EXPECT_EQ(extname("/a/.bashrc"), std::nullopt);
    EXPECT_EQ(extname("/a/b."), std::nullopt);
    EXPECT_EQ(basename("/a/report.pdf", std::nullopt), "report.pdf");
    // The trailing slash is dropped first, and only then is the suffix compared and cut off.
    EXPECT_EQ(basename("/a/report.pdf/", ".pdf"), "report");
    // A suffix that makes up the whole name is kept, since cutting it would leave an empty name.
    EXPECT_EQ(basename("/a/.pdf", ".pdf"), ".pdf");
    EXPECT_EQ(basename("/a/..", std::nullopt), std::nullopt);
    EXPECT_TRUE(is_absolute("/a"));
    EXPECT_FALSE(is_absolute("a/b"));
}

TEST(PathPlugin, ResolvesBaseDirectoriesFromTheEnvironment) {
    const test_kit::TemporaryDirectory temporary;
    const auto& home = temporary.path();
    // The environment belongs to the whole process and is not put back here, so a later test that
    // depends on these variables has to set its own values.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "conf").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
    // The output stream below creates a file but no directories, so "conf" has to exist first.
    fs::create_directories(home / "conf");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a directory is looked up. It holds one entry relative to $HOME, one absolute entry
    // and a comment line to be passed over.
    std::ofstream(home / "conf" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       "XDG_DOWNLOAD_DIR=\"$HOME/Baixados\"\n"
                                                       "XDG_MUSIC_DIR=\"/srv/music\"\n";
    auto plugins = core_plugins();
    auto& path = core_plugin(plugins, "path");
    const auto& identifier = test_kit::core()->context.config.identity.identifier;
    // 7 and 1 are answered from the file above. 6 has no entry there and falls back to "Documents"
    // under the home directory; 3 and 14 follow the two XDG variables, 14 with the identifier
    // appended.
    const std::pair<int, std::string> directories[] = {
        {7, (home / "Baixados").string()},
        {1, "/srv/music"},
        {6, (home / "Documents").string()},
        {3, (home / "conf").string()},
        {14, (home / "data" / identifier).string()},
        {21, home.string()},
    };
    for (const auto& [directory, expected] : directories) {
        EXPECT_EQ(call(path, "resolve_directory", {{"directory", directory}}), resolved(expected)) << directory;
    }
    // The extra path is appended and normalized: "a/.." cancels out, which leaves "b.txt" under
    // the directory.
    EXPECT_EQ(call(path, "resolve_directory", {{"directory", 7}, {"path", "a/../b.txt"}}),
              resolved((home / "Baixados" / "b.txt").string()));
    // 22 is accepted as a number but has no directory to give here, so the error is about the
    // directory and not about the argument, unlike in the loop below.
    EXPECT_NE(call(path, "resolve_directory", {{"directory", 22}}).error.find("does not exist"), std::string::npos);
    for (const json& bad : {json(0), json(24), json(7.5), json("7")}) {
        EXPECT_NE(call(path, "resolve_directory", {{"directory", bad}}).error.find("`directory`"), std::string::npos)
            << bad;
    }
    // Where the text function yields no value, the command answers with an error.
    EXPECT_EQ(call(path, "dirname", {{"path", "/"}}).error, "the path has no parent directory");
    EXPECT_EQ(call(path, "join", {{"paths", {"/a", "b"}}}), resolved("/a/b"));
}

// A 2 by 1 PNG: an opaque red pixel and a half-transparent blue one.
const std::vector<std::uint8_t> two_pixel_png = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
    0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03,
    0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(ImagePlugin, ImagesLiveInTheResourceTableUntilClosed) {
    auto plugins = core_plugins();
    auto& image = core_plugin(plugins, "image");
    // Taken from the same list as the image plug-in, so close works on the table in which the
    // images are kept.
    auto& resources = core_plugin(plugins, "resources");

    const auto decoded = call(image, "from_bytes", {{"bytes", two_pixel_png}});
    // An assertion and not an expectation, because the id is dereferenced right after.
    ASSERT_TRUE(decoded.value) << decoded.error;
    EXPECT_EQ(call(image, "size", {{"rid", *decoded.value}}), resolved({{"width", 2}, {"height", 1}}));
    // Four values per pixel, red, green, blue and alpha, so 2 by 1 pixels make 8 values. The last
    // one, 128, is the half-transparent alpha of the blue pixel.
    EXPECT_EQ(call(image, "rgba", {{"rid", *decoded.value}}), resolved({255, 0, 0, 255, 0, 0, 255, 128}));

    const auto made = call(image, "new", {{"rgba", {1, 2, 3, 4}}, {"width", 1}, {"height", 1}});
    ASSERT_TRUE(made.value) << made.error;
    // Two live images have different ids, so closing one cannot hit the other.
    EXPECT_NE(*made.value, *decoded.value);
    EXPECT_EQ(call(image, "rgba", {{"rid", *made.value}}), resolved({1, 2, 3, 4}));

    EXPECT_EQ(call(resources, "close", {{"rid", *made.value}}), resolved(nullptr));
    // Once closed, the id is unknown to the image commands and cannot be closed a second time.
    EXPECT_NE(call(image, "size", {{"rid", *made.value}}).error.find("no image"), std::string::npos);
    EXPECT_NE(call(resources, "close", {{"rid", *made.value}}).error.find("no resource"), std::string::npos);
}

TEST(ImagePlugin, RefusesWhatIsNoImage) {
    auto plugins = core_plugins();
    auto& image = core_plugin(plugins, "image");
    const test_kit::TemporaryDirectory temporary;
    const auto& directory = temporary.path();
    // Both streams are temporaries and close at the end of their statements, so the files are
    // complete when from_path reads them.
    std::ofstream(directory / "text.txt") << "not an image";
    std::ofstream(directory / "pixel.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(two_pixel_png.data()), static_cast<std::streamsize>(two_pixel_png.size()));

    // The good file shows that paths work at all, so that the refusals below are due to what the
    // paths lead to.
    EXPECT_TRUE(call(image, "from_path", {{"path", (directory / "pixel.png").string()}}).value);
    // "/dev/zero" has no end: a reader that went on until the end of the file would not return.
    for (const auto& path : {directory / "text.txt", directory / "missing.png", directory, fs::path("/dev/zero")}) {
        EXPECT_FALSE(call(image, "from_path", {{"path", path.string()}}).value) << path;
    }
    // One pixel needs 1 * 1 * 4 = 4 values from 0 to 255, so three values, 256 and -1 are refused.
    // The sizes are judged before the pixels: with an empty list the error names width for 0, and
    // height for 5000 by 5000, which would take 100,000,000 bytes.
    const std::pair<json, const char*> bad_new[] = {
        {{{"rgba", {1, 2, 3}}, {"width", 1}, {"height", 1}}, "rgba"},
        {{{"rgba", {1, 2, 3, 256}}, {"width", 1}, {"height", 1}}, "rgba"},
        {{{"rgba", {1, 2, 3, -1}}, {"width", 1}, {"height", 1}}, "rgba"},
        {{{"rgba", json::array()}, {"width", 0}, {"height", 1}}, "width"},
        {{{"rgba", json::array()}, {"width", 5000}, {"height", 5000}}, "height"},
    };
    for (const auto& [args, key] : bad_new) {
        EXPECT_NE(call(image, "new", args).error.find(std::string("`") + key + "`"), std::string::npos) << args;
    }
    EXPECT_FALSE(call(image, "from_bytes", {{"bytes", {1, 2, 3}}}).value);
    // A negative id is a bad argument, not just an id that nobody has.
    EXPECT_NE(call(image, "size", {{"rid", -1}}).error.find("`rid`"), std::string::npos);
}

}  // namespace
