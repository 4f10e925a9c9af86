/*
 * Answers the web views' requests for the shell's own scheme from an asset table in memory.
 * Registration hands WebKit the serve callback with a pointer to the table. For each request,
 * serve checks the host, looks the path up and passes the asset to respond, which wraps its bytes
 * in a stream and finishes the request. Every rejected request ends in fail instead, so each one
 * is finished exactly once.
 */
#include "shell/engine/uri_scheme.hpp"

#include <string>

#include <webkit2/webkit2.h>

#include "base/glib_ptr.hpp"
#include "base/logging.hpp"
#include "context/asset_serving.hpp"
#include "shell/engine/asset_origin.hpp"

namespace shell {

namespace {

// WebKit takes its own copy of the error, so this one is freed here.
void fail(WebKitURISchemeRequest* request, const char* message) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void respond(WebKitURISchemeRequest* request, app_context::ServedAsset asset) {
    // The bytes move to a heap vector that the GBytes owns: WebKit may read the stream after this
    // function returns, and the free function deletes the vector with the last reference.
    auto* bytes = new std::vector<std::uint8_t>(std::move(asset.bytes));
    GBytes* body = g_bytes_new_with_free_func(bytes->data(), bytes->size(),
                                              [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); },
                                              bytes);
    base::GObjectPtr<GInputStream> stream{g_memory_input_stream_new_from_bytes(body)};
    const auto size = static_cast<gint64>(g_bytes_get_size(body));
    // The stream holds its own reference to the body, so only ours ends here; the size has to be
    // read first.
    g_bytes_unref(body);

    base::GObjectPtr<WebKitURISchemeResponse> response{webkit_uri_scheme_response_new(stream.get(), size)};
    const std::string mime{asset.mime_type};
    webkit_uri_scheme_response_set_content_type(response.get(), mime.c_str());
    webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
    // fetch() sees the content type only through the headers.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(headers, "Content-Type", mime.c_str());
    soup_message_headers_replace(headers, "Cache-Control", "no-cache");
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
    const auto& assets = *static_cast<const app_context::AssetTable*>(data);
    // With this flag the path keeps its percent escapes: /a%20b reaches serve_asset as /a%20b.
    GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
    if (uri == nullptr) return fail(request, "malformed address");
    const char* host = g_uri_get_host(uri);
    const bool our_host = host != nullptr && host == asset_host;
    // Host and path point into the parsed address, so the comparison and the copy come before the
    // unref.
    const std::string path = g_uri_get_path(uri);
    g_uri_unref(uri);
    if (!our_host) return fail(request, "unknown host");

    auto asset = app_context::serve_asset(assets, path);
    if (!asset) return fail(request, "asset not found");
    if (asset->fell_back_to_index_page) {
        base::logging::debug("shell", "asset " + path + " not found, serving index.html instead");
    }
    respond(request, std::move(*asset));
}

}  // namespace

void register_asset_scheme(WebKitWebContext* web_context, const app_context::AssetTable& assets) {
    const std::string scheme{asset_scheme};
    // The const_cast only fits the table through the untyped user-data pointer; serve turns it
    // back into a const reference.
    webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), serve,
                                           const_cast<app_context::AssetTable*>(&assets), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    // Lets pages of other origins send CORS requests to this scheme.
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace shell
