/*
 * Checks the log file as a reader would find it: the form of a line, the levels that get in, the
 * restart at the size limit, writing from several threads and the default location. The logger is
 * global to the process, so a test points it at a file with init() and TearDown() always shuts it
 * down again. Helpers work out how long a line will be from its parts, which lets the size tests
 * hit the limit to the byte.
 */
#include "base/logging.hpp"
#include "test_kit.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace logging = base::logging;
namespace fs = std::filesystem;

namespace {

// Has no capture groups of its own, so patterns built on it can number theirs from 1.
const std::string line_pattern = R"(\[\d{4}-\d{2}-\d{2}\]\[\d{2}:\d{2}:\d{2}\])";

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the variable is changed.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        apply(value);
    }
    // Puts the old value back, or removes the variable again if it was not set before.
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Calls tzset() after each change so that a new TZ takes effect in the C library's local time.
    void apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
        ::tzset();
    }

    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Bytes a line takes besides its message: "[date][time][target][LEVEL] " and "\n".
std::size_t line_overhead(std::string_view target, std::string_view level) {
    // The date in brackets takes 12 bytes and the time 10. An Info line of "app_lib" has 12 + 10 +
    // 9 + 7 + 1 = 39 bytes besides its message.
    return 12 + 10 + (target.size() + 2) + (level.size() + 3) + 1;
}

// A message that makes an Info line of "app_lib" exactly line_bytes long.
std::string message_for_line_of(std::size_t line_bytes) {
    // line_bytes must be at least 39, or the unsigned subtraction wraps around. A 100-byte line
    // gets 61 letters.
    return std::string(line_bytes - line_overhead("app_lib", "INFO"), 'm');
}

// Uses the same field order as a log line, with a space between date and time, so the two can be
// compared as strings.
std::string utc_stamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // None of these directories is created here, so init() has to make them.
        file_ = root_ / "state" / "com.oxel.client" / "logs" / "Oxel.log";
    }

    void TearDown() override {
        // Runs before the members are destroyed, so logging has stopped by the time the temporary
        // directory goes.
        logging::shutdown();
    }

    std::string contents(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The file's lines without their "\n"; a trailing partial line fails the test.
    std::vector<std::string> lines(const fs::path& file) const {
        const std::string text = contents(file);
        EXPECT_TRUE(text.empty() || text.back() == '\n') << "file ends inside a line";
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }

    void write_file(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Must be declared before root_, which is a reference to its path.
    test_kit::TemporaryDirectory directory_;
    const fs::path& root_ = directory_.path();
    fs::path file_;
};

TEST_F(LogFile, SizeRuleRestartsTheFileOnlyWhenANonEmptyFileWouldPassTheLimit) {
    struct Case {
        const char* name;
        std::size_t existing_bytes;
        std::size_t line_bytes;
        bool restarts;
    };
    // The limit is 40,000 bytes. 39,990 + 100 passes it, so the file restarts; 39,900 + 100 only
    // reaches it and is kept. An overlong line goes into an empty file as it is, since restarting
    // would gain nothing, while 10 bytes already there are dropped for it.
    const Case cases[] = {
        {"39,990 bytes plus a 100-byte line", 39'990, 100, true},
        {"39,900 bytes plus a 100-byte line ends exactly at the limit", 39'900, 100, false},
        {"empty file and a line over the limit", 0, 40'050, false},
        {"small file and a line over the limit", 10, 40'050, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / c.name / "Oxel.log";
        const std::string existing =
            c.existing_bytes ? std::string(c.existing_bytes - 1, 'x') + "\n" : std::string();
        write_file(file, existing);
        // Called for each case without a shutdown in between, so this also relies on init()
        // switching to the new file.
        logging::init(file);

        const std::string message = message_for_line_of(c.line_bytes);
        logging::info("app_lib", message);

        const std::string text = contents(file);
        const std::string kept = c.restarts ? "" : existing;
        EXPECT_EQ(text.size(), kept.size() + c.line_bytes);
        // The "[" right after the kept text shows that the new line starts there, with nothing in
        // between.
        EXPECT_TRUE(text.starts_with(kept + "[")) << text.substr(0, 40);
        EXPECT_TRUE(text.ends_with("[app_lib][INFO] " + message + "\n"));
    }
}

TEST_F(LogFile, RestartedFileKeepsAppending) {
    // With 39,990 bytes present the 100-byte line forces a restart. The 50-byte line must then be
    // added to it, giving 150, which fails if the old size is still being counted after the
    // restart.
    write_file(file_, std::string(39'989, 'x') + "\n");
    logging::init(file_);

    logging::info("app_lib", message_for_line_of(100));
    logging::info("app_lib", message_for_line_of(50));

    EXPECT_EQ(lines(file_).size(), 2u);
    EXPECT_EQ(fs::file_size(file_), 150u);
}

TEST_F(LogFile, OnlyInfoWarnAndErrorReachTheFile) {
    logging::init(file_);

    logging::log(logging::Level::Trace, "app_lib", "trace record");
    logging::debug("app_lib", "debug record");
    logging::info("app_lib", "info record");
    logging::warn("app_lib::notifications::chat_notifications", "warn record");
    logging::error("app_lib", "error record");

    const std::vector<std::string> expected_endings = {
        "[app_lib][INFO] info record",
        "[app_lib::notifications::chat_notifications][WARN] warn record",
        "[app_lib][ERROR] error record",
    };
    const std::vector<std::string> written = lines(file_);
    // The exact count is what catches a trace or debug line, and it keeps the index below in
    // range.
    ASSERT_EQ(written.size(), expected_endings.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_TRUE(written[i].ends_with(expected_endings[i])) << written[i];
    }
}

TEST_F(LogFile, LineCarriesUtcDateAndTimeTargetAndLevel) {
    // Local time far from UTC, so a line stamped in local time shows.
    const ScopedEnv timezone("TZ", "OXT-05:45");
    logging::init(file_);

    // The stamp must lie between these two moments. Comparing text works because the fields are
    // zero-padded and run from year to second; equal values are allowed since a stamp has whole
    // seconds only.
    const auto before = std::chrono::system_clock::now();
    logging::info("app_lib::titlebar_buttons", "[Titlebar] botões prontos");
    const auto after = std::chrono::system_clock::now();

    const std::regex line(
        R"(\[(\d{4}-\d{2}-\d{2})\]\[(\d{2}:\d{2}:\d{2})\]\[app_lib::titlebar_buttons\]\[INFO\] \[Titlebar\] botões prontos\n)");
    const std::string text = contents(file_);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    const std::string stamp = match[1].str() + " " + match[2].str();
    EXPECT_GE(stamp, utc_stamp(before));
    EXPECT_LE(stamp, utc_stamp(after));
}

TEST_F(LogFile, RecordsWithoutATargetGoNowhere) {
    // Makes sure no file is set, even though nothing was started in this test.
    logging::shutdown();
    logging::error("app_lib", "before init");

    logging::init(file_);
    logging::shutdown();
    logging::error("app_lib", "after shutdown");

    // init() alone creates the file; it stays empty because both records came while no file was
    // set.
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(contents(file_), "");
}

TEST_F(LogFile, InitFailsWhenTheDirectoryCannotBeCreated) {
    // A regular file stands where the directory would have to be, so creating it must fail.
    write_file(root_ / "not-a-directory", "");
    EXPECT_THROW(logging::init(root_ / "not-a-directory" / "Oxel.log"), std::exception);
}

// Each thread logs "t<thread> <index>"; checks that every line is whole and
// that each thread's lines keep their order. Returns the number of lines.
std::size_t check_concurrent_lines(const std::vector<std::string>& written) {
    const std::regex line(line_pattern + R"(\[app_lib\]\[INFO\] t(\d+) (\d+) m*)");
    std::map<int, int> last_index;
    for (const std::string& text : written) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(text, match, line)) << text;
        // The mismatch is already reported; going on would hand empty text to std::stoi, which
        // throws.
        if (match.empty()) {
            continue;
        }
        const int thread = std::stoi(match[1].str());
        const int index = std::stoi(match[2].str());
        // For a thread's first line this stores the index and sets first. Later it changes nothing
        // and previous points to the last index seen.
        const auto [previous, first] = last_index.try_emplace(thread, index);
        if (!first) {
            // Greater, not one more, because a restart drops earlier lines and may leave gaps.
            EXPECT_GT(index, previous->second) << "thread " << thread;
            previous->second = index;
        }
    }
    return written.size();
}

void log_from_threads(int threads, int records, std::size_t padding) {
    // Destroying the vector joins the threads, so all records have been logged when this function
    // returns.
    std::vector<std::jthread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t, records, padding] {
            for (int i = 0; i < records; ++i) {
                logging::info("app_lib", "t" + std::to_string(t) + " " + std::to_string(i) + " " +
                                             std::string(padding, 'm'));
            }
        });
    }
}

TEST_F(LogFile, ConcurrentWritersProduceWholeLinesInOrder) {
    logging::init(file_);
    log_from_threads(4, 150, 0);  // about 27 kB: no restart
    // 4 threads with 150 records each; with no restart, none may be missing.
    EXPECT_EQ(check_concurrent_lines(lines(file_)), 600u);
}

TEST_F(LogFile, ConcurrentWritersPastTheLimitLeaveWholeLines) {
    logging::init(file_);
    log_from_threads(4, 1000, 40);  // about 340 kB: several restarts
    // How many lines survive depends on when the last restart came, so only their form and order
    // can be checked.
    EXPECT_GT(check_concurrent_lines(lines(file_)), 0u);
    EXPECT_LE(fs::file_size(file_), logging::max_file_bytes);
}

TEST_F(LogFile, DefaultLogFileFollowsTheStateDirectory) {
    const std::string home = (root_ / "home").string();
    const std::string home_state = home + "/.local/state/com.oxel.client/logs/Oxel.log";
    struct Case {
        const char* name;
        std::optional<std::string> xdg_state_home;
        std::string expected;
    };
    // An empty or relative XDG_STATE_HOME counts as unset and leads to the path under HOME.
    const Case cases[] = {
        {"XDG_STATE_HOME set", (root_ / "xdg").string(), (root_ / "xdg/com.oxel.client/logs/Oxel.log").string()},
        {"XDG_STATE_HOME unset", std::nullopt, home_state},
        {"XDG_STATE_HOME empty", "", home_state},
        {"XDG_STATE_HOME relative", "relative/state", home_state},
    };
    const ScopedEnv home_env("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnv xdg_env("XDG_STATE_HOME", c.xdg_state_home);
        EXPECT_EQ(logging::default_log_file("com.oxel.client"), fs::path(c.expected));
    }

    const ScopedEnv no_xdg("XDG_STATE_HOME", std::nullopt);
    const ScopedEnv no_home("HOME", std::nullopt);
    // With neither variable there is nothing to build a path from, so the call must throw.
    EXPECT_THROW(logging::default_log_file("com.oxel.client"), std::runtime_error);
}

TEST_F(LogFile, FirstStartCreatesTheLogDirectoryUnderAFreshStateHome) {
    const ScopedEnv xdg_env("XDG_STATE_HOME", (root_ / "fresh-state").string());
    const fs::path file = logging::default_log_file("com.oxel.client");

    // The state directory does not exist yet, so the whole chain down to the log directory has to
    // be made here.
    logging::init(file);
    logging::warn("app_lib", "[OxelNotif] falha ao registrar");

    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(contents(file).ends_with("[app_lib][WARN] [OxelNotif] falha ao registrar\n"));
}

}  // namespace
