/*
 * Recognises the shell's own pages by parsing the address and comparing scheme and host exactly.
 */
#include "shell/engine/asset_origin.hpp"

#include <string>

#include "base/glib_ptr.hpp"

namespace shell {

bool is_asset_page(std::string_view uri) {
    const std::string text{uri};
    const base::GBoxedPtr<GUri, g_uri_unref> parsed{g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr)};
    // An address that does not parse is not ours.
    if (!parsed) return false;
    const char* host = g_uri_get_host(parsed.get());
    return g_uri_get_scheme(parsed.get()) == asset_scheme && host != nullptr && host == asset_host;
}

}  // namespace shell
