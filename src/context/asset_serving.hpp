#pragma once
// How a request under the program's own URL scheme is answered from the asset
// table: the path, its fallbacks, and the MIME type of what is served. The
// table is the only source; nothing here touches the file system.

#include "context/asset_table.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app_context {

struct ServedAsset {
    std::vector<std::uint8_t> bytes;
    std::string_view mime_type;
    std::string key;                      // table path actually served
    bool fell_back_to_index_page = false;  // nothing matched; "/index.html" served instead
};

// The answer for a URL path as it appears in the URI (percent-encoded).
// Nothing when even "/index.html" cannot be served.
std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view uri_path);

// Percent-decodes; a byte sequence that is not UTF-8 becomes U+FFFD, and a "%"
// not followed by two hex digits is kept as it is.
std::string percent_decode_lossy(std::string_view encoded);

// By the key's extension; a file without one whose content starts with "{" or
// "[" is JSON; anything else is application/octet-stream.
std::string_view mime_type_for(std::string_view key, std::span<const std::uint8_t> bytes);

}  // namespace app_context
