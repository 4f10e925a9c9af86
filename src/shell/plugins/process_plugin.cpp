#include "shell/plugins/process_plugin.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "shell/engine/plugin_args.hpp"

namespace shell {

namespace {

constexpr int largest_exit_status = 255;

int exit_status(const CommandCall& call) {
    const PluginArgs args{call.name, call.args};
    const auto code = args.optional_whole_number("code").value_or(0);
    if (code > largest_exit_status) args.fail("code", "expected an exit status from 0 to 255");
    return static_cast<int>(code);
}

// Runs in the forked helper: only async-signal-safe calls until exec.
[[noreturn]] void wait_then_exec(int wait_fd, const char* executable, char* const* argv) {
    constexpr int kept_fd = 3;
    if (wait_fd != kept_fd && ::dup2(wait_fd, kept_fd) < 0) ::_exit(127);
    ::close_range(kept_fd + 1, ~0U, 0);
    ::setsid();
    char byte;
    while (::read(kept_fd, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(kept_fd);
    ::execv(executable, argv);
    ::_exit(127);
}

}  // namespace

void relaunch_after_exit(const std::filesystem::path& executable, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // This process holds the writing end (closed on exec, so only by this process): the
    // helper's read ends when the process is gone.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "cannot restart");
    const pid_t helper = ::fork();
    if (helper == 0) {
        ::close(ends[1]);
        wait_then_exec(ends[0], executable.c_str(), argv.data());
    }
    const int fork_error = errno;
    ::close(ends[0]);
    if (helper < 0) {
        ::close(ends[1]);
        throw std::system_error(fork_error, std::generic_category(), "cannot restart");
    }
    // ends[1] stays open until the process ends.
}

ProcessControl system_process_control(std::vector<std::string> arguments) {
    const auto executable = std::filesystem::read_symlink("/proc/self/exe");
    return ProcessControl{
        .exit = [](AppHandle app, int status) { app.exit(status); },
        .restart =
            [executable, arguments](AppHandle app) {
                relaunch_after_exit(executable, arguments);
                app.exit(0);
            },
    };
}

Plugin process_plugin(ProcessControl control) {
    Plugin plugin;
    plugin.name = "process";
    // The answers are reached only by controls that do not end the process.
    plugin.commands = {
        {"exit",
         [control](CommandCall& call, const CommandArgs&) -> nlohmann::json {
             control.exit(call.app, exit_status(call));
             return nullptr;
         }},
        {"restart",
         [control](CommandCall& call, const CommandArgs&) -> nlohmann::json {
             control.restart(call.app);
             return nullptr;
         }},
    };
    return plugin;
}

}  // namespace shell
