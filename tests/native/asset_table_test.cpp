/*
 * Checks lookups against two kinds of table. The built-in one is compared with the web build
 * directory: every file must be found and decompress to the same bytes, and the script hashes must
 * be those of its scripts. Small in-memory tables then cover streams that are cut, extended or
 * declared with a wrong size. In both, find tells whether a path has an entry, and lookup_asset
 * whether its content can be read in full.
 */
#include "context/asset_table.hpp"

#include "asset_table_fixture.hpp"
#include "context/perfect_hash.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using app_context::AssetTable;
using test_support::bytes_of;
using test_support::compressed;
using test_support::InMemoryAssetTable;

std::vector<std::uint8_t> read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Table path of every file of the web build, with where it lies.
std::vector<std::pair<std::string, fs::path>> dist_files() {
    std::vector<std::pair<std::string, fs::path>> files;
    for (const auto& item : fs::recursive_directory_iterator(OXEL_DIST_DIR)) {
        if (item.is_regular_file()) {
            // A file assets/x.js below the build directory gets the table path /assets/x.js;
            // generic_string gives forward slashes on every platform.
            files.emplace_back("/" + item.path().lexically_relative(OXEL_DIST_DIR).generic_string(),
                               item.path());
        }
    }
    return files;
}

std::string sha256_source_expression(const std::vector<std::uint8_t>& bytes) {
    const std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(
        g_checksum_new(G_CHECKSUM_SHA256), &g_checksum_free);
    g_checksum_update(checksum.get(), bytes.data(), static_cast<gssize>(bytes.size()));
    guint8 digest[32];
    // Goes in as the room in digest and comes back as the length written.
    gsize size = sizeof digest;
    g_checksum_get_digest(checksum.get(), digest, &size);
    const std::unique_ptr<gchar, decltype(&g_free)> base64(g_base64_encode(digest, size), &g_free);
    return "'sha256-" + std::string(base64.get()) + "'";
}

TEST(BuiltInAssetTable, EveryFileOfTheWebBuildResolvesToItsOwnBytes) {
    const AssetTable table(app_context::built_in_asset_data());
    const auto files = dist_files();
    ASSERT_FALSE(files.empty());
    // Together with the loop below, equal counts also rule out entries that belong to no file.
    EXPECT_EQ(table.each_asset().size(), files.size());
    EXPECT_EQ(app_context::built_in_asset_data().displacements.size(),
              app_context::displacement_count(files.size()));

    for (const auto& [path, source] : files) {
        const app_context::AssetEntry* entry = table.find(path);
        ASSERT_NE(entry, nullptr) << path;
        EXPECT_EQ(entry->path, path);
        const auto plain = table.lookup_asset(path);
        ASSERT_TRUE(plain.has_value()) << path;
        EXPECT_TRUE(*plain == read_bytes(source)) << path << " differs from the built file";
        if (!plain->empty()) {
            // The stream header's first four bits 1, 101 declare a 22-bit window.
            EXPECT_EQ(entry->stored[0] & 0x0F, 0x0B) << path;
        }
    }
}

TEST(BuiltInAssetTable, ScriptHashesAreTheScriptsSha256) {
    const AssetTable table(app_context::built_in_asset_data());
    std::set<std::string> expected;
    for (const auto& [path, source] : dist_files()) {
        if (path.ends_with(".js") || path.ends_with(".mjs")) {
            expected.insert(sha256_source_expression(read_bytes(source)));
        }
    }
    const auto hashes = table.script_hashes_for("/index.html");
    const std::set<std::string> actual(hashes.begin(), hashes.end());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(hashes.size(), actual.size()) << "duplicates in the script hashes";
    for (const auto hash : hashes) {
        // 32 digest bytes make 44 base64 characters with padding; sha256- adds 7 and the quotes 2,
        // which gives 53.
        EXPECT_EQ(hash.size(), 53u) << hash;
    }
}

TEST(BuiltInAssetTable, PathsMatchByteForByte) {
    const AssetTable table(app_context::built_in_asset_data());
    // The table does not normalize paths. serve_asset answers an empty path with /index.html, but
    // find gives nothing for it.
    for (const char* path : {"/INDEX.HTML", "index.html", "/index.html/", "/index.htm", ""}) {
        EXPECT_EQ(table.find(path), nullptr) << path;
        EXPECT_FALSE(table.lookup_asset(path).has_value()) << path;
    }
}

// Poorly compressible, so the stream is of some size.
std::string noisy_text(std::size_t size) {
    std::string text;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // The characters run from ! (33) to z (122). The first state is 3554416254, its upper 16
        // bits are 54236, and 54236 % 90 is 56, so the text starts with Y.
        text += static_cast<char>('!' + (state >> 16) % 90);
    }
    return text;
}

TEST(AssetTableLookup, DamagedStreamsAnswerNothing) {
    const std::string plain = noisy_text(20000);
    const std::vector<std::uint8_t> good = compressed(plain).bytes;
    const std::vector<std::uint8_t> truncated(good.begin(), good.end() - 2);
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);

    // The declared size is part of the check: the intact stream fails when it is said to be one
    // byte shorter or longer. The entry without any bytes fails too, even with a declared size of
    // 0, because empty input is no complete brotli stream.
    const InMemoryAssetTable fixture({{"/good.txt", good, plain.size()},
                                      {"/truncated.txt", truncated, plain.size()},
                                      {"/trailing.txt", trailing, plain.size()},
                                      {"/declared-shorter.txt", good, plain.size() - 1},
                                      {"/declared-longer.txt", good, plain.size() + 1},
                                      {"/garbage.txt", bytes_of("not brotli at all"), 17},
                                      {"/empty.txt", {}, 0}});
    const AssetTable table = fixture.table();

    ASSERT_GT(good.size(), 3 * 4096u);
    const auto good_plain = table.lookup_asset("/good.txt");
    ASSERT_TRUE(good_plain.has_value());
    EXPECT_EQ(std::string(good_plain->begin(), good_plain->end()), plain);
    for (const char* path : {"/truncated.txt", "/trailing.txt", "/declared-shorter.txt",
                             "/declared-longer.txt", "/garbage.txt", "/empty.txt"}) {
        // The entry is there, so the refusal below comes from its content and not from a missing
        // path.
        EXPECT_NE(table.find(path), nullptr) << path;
        EXPECT_FALSE(table.lookup_asset(path).has_value()) << path;
    }
}

TEST(AssetTableLookup, EmptyFileRoundTrips) {
    // Even an empty text compresses to a stream of at least one byte, unlike the entry without
    // bytes in the test above.
    const InMemoryAssetTable fixture({{"/empty.txt", compressed("")}});
    const auto plain = fixture.table().lookup_asset("/empty.txt");
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->empty());
}

}  // namespace
