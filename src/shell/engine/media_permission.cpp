/*
 * Grants audio without video to asset-origin pages; the added slash keeps out longer origins that
 * merely share the prefix.
 */
#include "shell/engine/media_permission.hpp"

#include <string>

#include "shell/engine/asset_origin.hpp"

namespace shell {

bool grants_media_request(std::string_view top_frame_uri, bool audio, bool video) {
    const std::string own_pages = std::string(asset_origin) + "/";
    return audio && !video && top_frame_uri.starts_with(own_pages);
}

}  // namespace shell
