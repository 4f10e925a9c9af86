// The process plug-in's commands with a recording control, and the relaunch helper for real.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "shell/plugins/process_plugin.hpp"
#include "test_kit.hpp"

namespace {

using namespace std::chrono_literals;
using test_kit::json;
namespace fs = std::filesystem;

struct RecordingControl {
    std::vector<int> exits;
    int restarts = 0;

    shell::Plugin plugin() {
        return shell::process_plugin(shell::ProcessControl{
            .exit = [this](shell::AppHandle, int status) { exits.push_back(status); },
            .restart = [this](shell::AppHandle) { ++restarts; },
        });
    }
};

TEST(ProcessPlugin, ExitPassesItsStatusAndRestartRestarts) {
    RecordingControl control;
    auto plugin = control.plugin();
    EXPECT_EQ(test_kit::call(plugin, "exit").value, json(nullptr));
    EXPECT_EQ(test_kit::call(plugin, "exit", {{"code", 3}}).value, json(nullptr));
    EXPECT_EQ(test_kit::call(plugin, "restart").value, json(nullptr));
    EXPECT_EQ(control.exits, (std::vector<int>{0, 3}));
    EXPECT_EQ(control.restarts, 1);
}

TEST(ProcessPlugin, ExitStatusOutsideZeroTo255IsRefused) {
    RecordingControl control;
    auto plugin = control.plugin();
    for (const json& code : {json(256), json(-1), json(1.5), json("1"), json(true)}) {
        const auto answer = test_kit::call(plugin, "exit", {{"code", code}});
        EXPECT_NE(answer.error.find("invalid argument `code` for command `plugin:process|exit`"), std::string::npos)
            << code << ": " << answer;
    }
    EXPECT_TRUE(control.exits.empty());
}

TEST(ProcessPlugin, OtherCommandsAreNotTaken) {
    RecordingControl control;
    auto plugin = control.plugin();
    const auto table = test_kit::table_of(plugin);
    EXPECT_NE(table.find("plugin:process|exit"), nullptr);
    EXPECT_EQ(table.find("plugin:process|kill"), nullptr);
}

// A child process asks for the relaunch and lives on a moment: the new program starts only
// after it has ended, with the arguments given and none of its files.
TEST(ProcessPlugin, RelaunchRunsOnceTheProcessHasEndedWithNoFilesOfIt) {
    test_kit::TemporaryDirectory directory;
    const auto report = directory.path() / "relaunched";
    const pid_t child = ::fork();
    if (child == 0) {
        // An extra descriptor the helper must not keep.
        const int extra = ::open("/dev/null", O_RDONLY);
        (void)extra;
        try {
            shell::relaunch_after_exit("/bin/sh", {"sh", "-c", "exec ls /proc/self/fd > \"$0\"", report.string()});
        } catch (...) {
            ::_exit(2);
        }
        std::this_thread::sleep_for(300ms);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(150ms);
    EXPECT_FALSE(fs::exists(report)) << "the program started while the process still ran";
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (test_kit::read_text(report).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    // Standard input, output and error, and ls's own listing of the directory.
    EXPECT_EQ(test_kit::read_text(report), "0\n1\n2\n3\n");
}

}  // namespace
