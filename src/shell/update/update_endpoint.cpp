/*
 * Fills the placeholders of an endpoint template with the platform values fixed at build time and
 * the running version. The caller builds the values once and can expand any number of templates
 * with them.
 */
#include "shell/update/update_endpoint.hpp"

#include <utility>

namespace shell::updater {

namespace {

constexpr std::string_view build_arch() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__i386__)
    return "i686";
#elif defined(__arm__)
    return "armv7";
#else
#error "unknown processor architecture"
#endif
}

void replace_all(std::string& text, std::string_view placeholder, std::string_view value) {
    // The search resumes after the inserted value, so a value containing its own placeholder
    // cannot loop forever. In "a{{arch}}b" with "x86_64" the match is at 1 and the next search
    // starts at 7.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

EndpointValues build_endpoint_values(std::string current_version) {
    return EndpointValues{
        .target = "linux", .arch = std::string(build_arch()), .current_version = std::move(current_version)};
}

std::string expand_endpoint(std::string_view endpoint_template, const EndpointValues& values) {
    std::string address(endpoint_template);
    replace_all(address, "{{target}}", values.target);
    replace_all(address, "{{arch}}", values.arch);
    replace_all(address, "{{current_version}}", values.current_version);
    return address;
}

}  // namespace shell::updater
