/*
 * Parses an absolute address with GLib and copies its parts into owned strings, so the result
 * outlives the GUri released on return.
 */
#include "context/url.hpp"

#include <glib.h>

#include <memory>
#include <stdexcept>

#include "base/glib_ptr.hpp"

namespace app_context {
namespace {

std::string or_empty(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

}  // namespace

Url parse_url(std::string_view text) {
    // GLib expects a terminating null, which a string_view does not guarantee.
    const std::string input(text);
    GError* raw_error = nullptr;
    const base::GBoxedPtr<GUri, g_uri_unref> uri(g_uri_parse(input.c_str(), G_URI_FLAGS_NONE, &raw_error));
    const base::GErrorPtr error(raw_error);
    if (!uri) {
        throw std::invalid_argument("invalid URL \"" + input + "\": " + (error ? error->message : "unknown error"));
    }
    const int port = g_uri_get_port(uri.get());
    return Url{
        .text = input,
        .scheme = or_empty(g_uri_get_scheme(uri.get())),
        .host = or_empty(g_uri_get_host(uri.get())),
        .port = port >= 0 ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(port)) : std::nullopt,
        .path = or_empty(g_uri_get_path(uri.get())),
    };
}

}  // namespace app_context
