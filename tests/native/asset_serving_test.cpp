/*
 * Checks how a request path becomes an answer: serve_asset decodes the path, looks for a matching
 * key and, when no entry can be served, gives the index page and marks it as a fallback. Small
 * in-memory tables with damaged entries cover missing and unreadable assets, and one test uses the
 * built-in table. The last two tests take percent decoding and the choice of MIME type on their
 * own.
 */
#include "context/asset_serving.hpp"

#include "asset_table_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using app_context::serve_asset;
using test_support::bytes_of;
using test_support::compressed;
using test_support::InMemoryAssetTable;

const char* const index_page = "<!doctype html><title>app</title>";

InMemoryAssetTable web_build() {
    // The fixture can be neither copied nor moved, so it is returned as an unnamed temporary that
    // is built directly in the caller's variable; returning a named local would not compile. The
    // broken.js entry has a key that is found but bytes that do not decode.
    return InMemoryAssetTable({
        {"/index.html", compressed(index_page)},
        {"/about.html", compressed("about page")},
        {"/docs/index.html", compressed("docs page")},
        {"/assets/app.js", compressed("export const app = 1;")},
        {"/assets/broken.js", bytes_of("not a brotli stream"), 10},
        {"/locales/pt-BR/translation.json", compressed("{\"hello\":\"olá\"}")},
        {"/.well-known/apple-app-site-association", compressed("{\"applinks\":{}}")},
        {"/\xC3\xA9t\xC3\xA9.txt", compressed("summer")},
    });
}

struct ServingCase {
    const char* uri_path;
    const char* served_key;
    // Separates a fallback from a direct hit: "/" is answered with /index.html too, yet expects
    // false.
    bool fell_back;
};

TEST(AssetServing, PathsAndTheirFallbacks) {
    const InMemoryAssetTable fixture = web_build();
    const app_context::AssetTable table = fixture.table();
    // Beyond the decoded path itself, /about finds /about.html and /docs finds /docs/index.html.
    // Dot segments are decoded but not folded, so /assets/%2e%2e/about.html ends at the index page
    // although /about.html exists. %00 and %ff stay part of the path, as a NUL and a replacement
    // character, and so match no key.
    const ServingCase cases[] = {
        {"/", "/index.html", false},
        {"", "/index.html", false},
        {"/index.html", "/index.html", false},
        {"//index.html", "/index.html", false},
        {"/about", "/about.html", false},
        {"/docs", "/docs/index.html", false},
        {"/assets/app%2Ejs", "/assets/app.js", false},
        {"/%C3%A9t%C3%A9.txt", "/\xC3\xA9t\xC3\xA9.txt", false},
        {"/locales/pt-BR/translation.json", "/locales/pt-BR/translation.json", false},
        {"/c/6f1c2a7e-0d7b-4c39-9f57-2b1f4b0f8e11/chat/1/messages", "/index.html", true},
        {"/LOCALES/PT-BR/TRANSLATION.JSON", "/index.html", true},
        {"/assets/broken.js", "/index.html", true},
        {"/assets/gone-1a2b3c4d.js", "/index.html", true},
        {"/assets/%2e%2e/about.html", "/index.html", true},
        {"/%2e%2e/%2e%2e/etc/passwd", "/index.html", true},
        {"/about.html%00", "/index.html", true},
        {"/about%ff", "/index.html", true},
    };
    for (const ServingCase& c : cases) {
        const auto served = serve_asset(table, c.uri_path);
        ASSERT_TRUE(served.has_value()) << c.uri_path;
        EXPECT_EQ(served->key, c.served_key) << c.uri_path;
        EXPECT_EQ(served->fell_back_to_index_page, c.fell_back) << c.uri_path;
        EXPECT_FALSE(served->bytes.empty()) << c.uri_path;
    }
}

TEST(AssetServing, AnswersTheBytesWithTheirMimeType) {
    const InMemoryAssetTable fixture = web_build();
    const app_context::AssetTable table = fixture.table();

    const auto page = serve_asset(table, "/c/1/chat");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(std::string(page->bytes.begin(), page->bytes.end()), index_page);
    EXPECT_EQ(page->mime_type, "text/html");

    const auto translation = serve_asset(table, "/locales/pt-BR/translation.json");
    ASSERT_TRUE(translation.has_value());
    EXPECT_EQ(translation->mime_type, "application/json");

    // This key has no file extension, so its type comes from the content, which starts with a
    // brace.
    const auto association = serve_asset(table, "/.well-known/apple-app-site-association");
    ASSERT_TRUE(association.has_value());
    EXPECT_EQ(association->mime_type, "application/json");
}

TEST(AssetServing, FailsOnlyWhenTheIndexPageCannotBeServed) {
    const InMemoryAssetTable without_index({{"/about.html", compressed("about page")}});
    EXPECT_TRUE(serve_asset(without_index.table(), "/about").has_value());
    EXPECT_FALSE(serve_asset(without_index.table(), "/").has_value());
    EXPECT_FALSE(serve_asset(without_index.table(), "/c/1/chat").has_value());

    // Here the key exists but its seven bytes do not decode, which counts the same as having no
    // index page.
    const InMemoryAssetTable damaged_index({{"/index.html", bytes_of("damaged"), 7}});
    EXPECT_FALSE(serve_asset(damaged_index.table(), "/").has_value());
}

TEST(AssetServing, BuiltInTableServesItsIndexPage) {
    const app_context::AssetTable table(app_context::built_in_asset_data());
    const auto served = serve_asset(table, "/");
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->key, "/index.html");
    EXPECT_EQ(served->mime_type, "text/html");
}

TEST(PercentDecoding, InvalidUtf8BecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    // The expected values are std::string because the %00 case holds a NUL byte. E2 82 is a valid
    // start cut short and gives one replacement; C0 can never start a sequence and ED cannot be
    // followed by A0, so there each byte gives its own.
    const std::pair<const char*, std::string> cases[] = {
        {"/plain/path", "/plain/path"},
        {"%2e%2E", ".."},
        {"a%20b", "a b"},
        {"%00", std::string(1, '\0')},
        {"%C3%A9", "\xC3\xA9"},
        {"%E2%82%ACx", "\xE2\x82\xAC" "x"},
        {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},
        {"%ff", fffd},
        {"%E2%82", fffd},              // truncated sequence: one replacement
        {"%F0%9F%98x", fffd + "x"},
        {"%C0%AF", fffd + fffd},       // overlong form
        {"%ED%A0%80", fffd + fffd + fffd},  // surrogate
        {"%zz%4", "%zz%4"},            // not escapes: kept
        {"100%", "100%"},
    };
    for (const auto& [encoded, decoded] : cases) {
        EXPECT_EQ(app_context::percent_decode_lossy(encoded), decoded) << encoded;
    }
}

TEST(MimeTypes, ByExtensionThenByContent) {
    // The last extension decides, whatever its case, so index.js.map counts as map. Content
    // matters only for a name without an extension, where a leading { or [ means JSON; data.bin
    // has an extension, so its { is ignored. The dot that starts .hidden does not begin an
    // extension.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/index.html", "", "text/html"},
        {"/assets/index-DH7wbz_T.js", "", "text/javascript"},
        {"/assets/pdf.worker-AbCd1234.mjs", "", "text/javascript"},
        {"/assets/index.css", "", "text/css"},
        {"/manifest.webmanifest", "", "application/manifest+json"},
        {"/vite.svg", "", "image/svg+xml"},
        {"/assets/photo.JPG", "", "image/jpeg"},
        {"/fonts/adventure/Adventure-Bold.woff2", "", "font/woff2"},
        {"/fonts/adventure/Adventure-Bold.ttf", "", "font/ttf"},
        {"/locales/Notification.m4a", "", "audio/mp4"},
        {"/SFX/ping.mp3", "", "audio/mpeg"},
        {"/assets/index.js.map", "", "application/json"},
        {"/assets/data.bin", "{", "application/octet-stream"},
        {"/.well-known/apple-app-site-association", "{\"applinks\":{}}", "application/json"},
        {"/.well-known/list", "[1]", "application/json"},
        {"/LICENSE", "MIT", "application/octet-stream"},
        {"/.hidden", "{}", "application/json"},
        {"/empty", "", "application/octet-stream"},
    };
    for (const auto& [key, content, mime] : cases) {
        EXPECT_EQ(app_context::mime_type_for(key, bytes_of(content)), mime) << key;
    }
}

}  // namespace
