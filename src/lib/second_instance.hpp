#pragma once
// What the running program does when it is launched again.

#include <string>
#include <vector>

#include "shell/engine/app_handle.hpp"

namespace app_lib {

// Brings the window `main` forward; the arguments and the working directory have no effect.
void on_second_instance(const shell::AppHandle& app, const std::vector<std::string>& arguments,
                        const std::string& working_directory);

}  // namespace app_lib
