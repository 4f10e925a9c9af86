/*
 * Answers a URL path from the asset table. The path is percent-decoded, repaired to valid UTF-8
 * and turned into a key with a leading slash; serve_asset then tries that key, two variants of it
 * and last the index page. The MIME type is derived from the key that matched, not from the one
 * requested, so a path without an extension still gets the type of the page behind it.
 */
#include "context/asset_serving.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace app_context {
namespace {

constexpr std::string_view index_page_key = "/index.html";
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// Returns 0 to 15 for a hex digit of either case, and -1 for other characters.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string percent_decode_bytes(std::string_view encoded) {
    std::string bytes;
    bytes.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Both digits must lie within the text, so a "%" among the last two characters is copied
        // as it is.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            const int high = hex_value(encoded[i + 1]);
            const int low = hex_value(encoded[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step passes the "%". Decoded output is not
                // scanned again, so "%2541" becomes "%41" and not "A".
                i += 2;
                continue;
            }
        }
        bytes += encoded[i];
    }
    return bytes;
}

struct Utf8Step {
    std::size_t length;
    bool valid;
};

// The well-formed sequence at the start of `bytes`, or else the maximal
// ill-formed prefix (at least one byte) that one U+FFFD stands for.
Utf8Step next_utf8_sequence(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t length = 0;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        second_min = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        second_max = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        second_min = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        second_max = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        // A stray continuation byte, or a lead byte that UTF-8 never uses, is replaced by itself.
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) {
            return {i, false};
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const unsigned char low = i == 1 ? second_min : 0x80;
        const unsigned char high = i == 1 ? second_max : 0xBF;
        if (byte < low || byte > high) {
            // The offending byte is left out of the length and gets examined again as a possible
            // start: E2 82 41 gives length 2, so one U+FFFD is followed by "A".
            return {i, false};
        }
    }
    return {length, true};
}

std::string replace_invalid_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        // The length is at least 1 even for invalid input, so the loop always moves on.
        const Utf8Step step = next_utf8_sequence(bytes);
        text += step.valid ? bytes.substr(0, step.length) : replacement_character;
        bytes.remove_prefix(step.length);
    }
    return text;
}

// "" -> "/index.html"; "a/b" -> "/a/b"; a path already at the root is kept.
std::string request_key(std::string_view uri_path) {
    // Decoded before the slash is examined, so "%2Fa" and "/a" give the same key. One leading
    // slash is removed, which makes "" and "/" both lead to the index page.
    std::string path = percent_decode_lossy(uri_path);
    if (path.starts_with('/')) {
        path.erase(0, 1);
    }
    if (path.empty()) {
        path = "index.html";
    }
    return path.starts_with('/') ? path : "/" + path;
}

std::string lowercase_ascii(std::string_view text) {
    std::string lower(text);
    // Changes ASCII letters only and does not depend on the locale.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

// After the last "." of the file name; a name starting with its only dot has none.
std::string_view extension_of(std::string_view key) {
    // The search is limited to the file name, so the dot in "/v1.2/readme" does not count as an
    // extension.
    const std::size_t slash = key.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return name.substr(dot + 1);
}

constexpr auto mime_by_extension = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"html", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"m4a", "audio/mp4"},
    {"mp3", "audio/mpeg"},
    {"wasm", "application/wasm"},
    {"txt", "text/plain"},
    {"xml", "application/xml"},
});

}  // namespace

std::string percent_decode_lossy(std::string_view encoded) {
    return replace_invalid_utf8(percent_decode_bytes(encoded));
}

std::string_view mime_type_for(std::string_view key, std::span<const std::uint8_t> bytes) {
    const std::string_view extension = extension_of(key);
    // Also reached by a name ending in a dot, whose extension is empty.
    if (extension.empty()) {
        const bool looks_like_json = !bytes.empty() && (bytes[0] == '{' || bytes[0] == '[');
        return looks_like_json ? "application/json" : "application/octet-stream";
    }
    const std::string lower = lowercase_ascii(extension);
    for (const auto& [known, mime] : mime_by_extension) {
        if (known == lower) {
            // The result views a string literal, so it outlives both the key and the lowered copy.
            return mime;
        }
    }
    return "application/octet-stream";
}

std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view uri_path) {
    const std::string key = request_key(uri_path);
    // "/about" is tried as "/about", "/about.html" and "/about/index.html", and the first hit
    // wins. The loop variable is a copy, which lets the matching key be moved into the result.
    for (std::string candidate : {key, key + ".html", key + "/index.html"}) {
        if (auto bytes = table.lookup_asset(candidate)) {
            // Must come before the return, which moves the bytes away while the MIME type may
            // depend on the first of them.
            const std::string_view mime = mime_type_for(candidate, *bytes);
            return ServedAsset{std::move(*bytes), mime, std::move(candidate), false};
        }
    }
    // The flag set to true here lets the caller tell this fallback from a direct request for the
    // index page.
    if (auto bytes = table.lookup_asset(index_page_key)) {
        const std::string_view mime = mime_type_for(index_page_key, *bytes);
        return ServedAsset{std::move(*bytes), mime, std::string(index_page_key), true};
    }
    return std::nullopt;
}

}  // namespace app_context
