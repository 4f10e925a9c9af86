#pragma once
// The "process" plug-in: "exit" ends the program and "restart" starts it again, both after
// the plug-ins' exit hooks ran (see docs/bridge.md).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/engine/plugin.hpp"

namespace shell {

// What the commands do; tests and the fuzzer pass their own.
struct ProcessControl {
    std::function<void(AppHandle, int status)> exit;
    std::function<void(AppHandle)> restart;
};

// The real ones: AppHandle::exit, and a restart that runs `arguments` (the program's path
// first) with this process's executable once the process has ended. The executable is
// read now, before an update can replace the file.
ProcessControl system_process_control(std::vector<std::string> arguments);

Plugin process_plugin(ProcessControl control);

// Starts a helper that waits until this process has ended and then executes `executable`
// with `arguments` as its argument vector. The helper keeps none of this process's files
// open, so the new instance finds the single-instance lock free. Throws std::system_error
// when the helper cannot be started.
void relaunch_after_exit(const std::filesystem::path& executable, const std::vector<std::string>& arguments);

}  // namespace shell
