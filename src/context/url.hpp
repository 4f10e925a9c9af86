#pragma once
// Absolute URLs, parsed with GLib's GUri.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app_context {

struct Url {
    std::string text;  // as given
    std::string scheme;
    std::string host;
    std::optional<std::uint16_t> port;  // none when the URL names no port
    std::string path;
};

// Throws std::invalid_argument when the text is not an absolute URL.
Url parse_url(std::string_view text);

}  // namespace app_context
