#pragma once
// The update endpoint's address: "{{target}}", "{{arch}}" and "{{current_version}}"
// in the configured template replaced by this build's values.

#include <string>
#include <string_view>

namespace shell::updater {

struct EndpointValues {
    std::string target;           // the operating system: "linux"
    std::string arch;             // the processor architecture, e.g. "x86_64"
    std::string current_version;  // the running version
};

// This build's target and architecture with the given version.
EndpointValues build_endpoint_values(std::string current_version);

// Replaces every occurrence of each placeholder; other text is kept as it is.
std::string expand_endpoint(std::string_view endpoint_template, const EndpointValues& values);

}  // namespace shell::updater
