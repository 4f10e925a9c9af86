#pragma once

#include <string>
#include <vector>

namespace platform {

// The process's command line, the program's own path first.
std::vector<std::string> process_arguments();

}  // namespace platform
