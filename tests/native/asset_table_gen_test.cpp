/*
 * Follows the table generator from input to output: listing the files of a build directory,
 * finding a slot for every path, building entries and script hashes, and writing the sources. The
 * search is checked with the hash functions of the lookup, so a difference between the two sides
 * shows up here. The file tests run on temporary directories that they fill themselves.
 */
#include "asset_table_builder.hpp"
#include "context/perfect_hash.hpp"
#include "displacement_search.hpp"
#include "dist_files.hpp"
#include "table_writer.hpp"
#include "test_kit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using asset_table_gen::search_perfect_hash;

std::vector<std::string> synthetic_paths(std::size_t count) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < count; ++i) {
        // For example, 13 gives /assets/module13-2944.js, as 13 * 7919 is 102947 and the remainder
        // by 100003 is 2944. The index alone already keeps the paths distinct.
        paths.push_back("/assets/module" + std::to_string(i) + "-" +
                        std::to_string(i * 7919 % 100003) + ".js");
    }
    return paths;
}

// Files written into a temporary directory.
class FileTree {
public:
    const fs::path& path() const { return directory_.path(); }

    void write(const std::string& relative, const std::string& content) const {
        // relative must not start with a slash, since appending an absolute path would replace the
        // directory. The stream below is a temporary, so it is closed when its statement ends and
        // the file can be read next.
        const fs::path file = path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    test_kit::TemporaryDirectory directory_;
};

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DisplacementSearch, PlacesEveryPathOnASlotOfItsOwn) {
    for (const std::size_t count : {1u, 5u, 351u, 2000u}) {
        const std::vector<std::string> paths = synthetic_paths(count);
        const auto layout = search_perfect_hash(paths);
        ASSERT_TRUE(layout.has_value()) << count << " paths";
        ASSERT_EQ(layout->displacements.size(), app_context::displacement_count(count));

        std::vector<std::uint32_t> slots;
        for (std::size_t i = 0; i < count; ++i) {
            // The lookup's own arithmetic must land where the search placed the path.
            const auto words = app_context::hash_path(layout->hash_key, paths[i]);
            // words.g selects the displacement pair, and d1 and d2 then turn the words into a
            // slot.
            const auto& pair = layout->displacements[words.g % layout->displacements.size()];
            const std::uint32_t slot = app_context::displaced_index(
                words, pair.d1, pair.d2, static_cast<std::uint32_t>(count));
            ASSERT_EQ(slot, layout->slot_of[i]) << paths[i];
            slots.push_back(slot);
        }
        std::ranges::sort(slots);
        // Sorted slots that equal 0 up to count - 1 mean that no slot is shared and none is left
        // empty.
        std::vector<std::uint32_t> every_slot(count);
        std::iota(every_slot.begin(), every_slot.end(), 0u);
        EXPECT_EQ(slots, every_slot) << count << " paths";
    }
}

TEST(DisplacementSearch, TriesTheTableKeyFirst) {
    const auto layout = search_perfect_hash(synthetic_paths(351));
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->hash_key, asset_table_gen::first_hash_key);
}

TEST(DisplacementSearch, RejectsDuplicatePaths) {
    // Equal paths hash alike under every key, so no layout could separate them; the search throws
    // instead of answering that it found none.
    const std::vector<std::string> paths{"/a.js", "/b.js", "/a.js"};
    EXPECT_THROW(search_perfect_hash(paths), std::invalid_argument);
}

TEST(DistFiles, AllFilesIncludingDotFoldersSortedBytewise) {
    const FileTree dist;
    for (const char* file : {"index.html", ".well-known/apple-app-site-association", "b/c.txt",
                             "a.txt", "B.txt", "assets/x.js"}) {
        dist.write(file, "x");
    }
    fs::create_directories(dist.path() / "empty-folder");

    std::vector<std::string> paths;
    for (const auto& file : asset_table_gen::list_dist_files(dist.path())) {
        paths.push_back(file.path);
    }
    // By byte value . (2E) comes before B (42) and B before a (61), and a.txt precedes assets
    // because . is below s. The empty folder adds no path.
    const std::vector<std::string> expected{"/.well-known/apple-app-site-association",
                                            "/B.txt", "/a.txt", "/assets/x.js", "/b/c.txt",
                                            "/index.html"};
    EXPECT_EQ(paths, expected);
}

TEST(DistFiles, DirectoryWithoutIndexPageIsRefused) {
    const FileTree empty;
    EXPECT_THROW(asset_table_gen::list_dist_files(empty.path()), std::runtime_error);
    EXPECT_THROW(asset_table_gen::list_dist_files(empty.path() / "missing"), std::runtime_error);
}

TEST(TableWriter, SameInputGivesTheSameSources) {
    const FileTree dist;
    dist.write("index.html", "<!doctype html>");
    dist.write("assets/app.js", "export {};");
    dist.write("assets/app.mjs", "export {};");  // same bytes: one hash
    dist.write("odd \"name\"\\ \xC3\xA9.txt", "odd");

    const FileTree first;
    const FileTree second;
    asset_table_gen::write_generated_sources(asset_table_gen::build_asset_table(dist.path(), 5),
                                             first.path());
    asset_table_gen::write_generated_sources(asset_table_gen::build_asset_table(dist.path(), 5),
                                             second.path());

    // The assembly file is left out of the comparison, because it names the blob by its full path
    // and that differs between the two directories.
    for (const char* name : {asset_table_gen::table_source_name, asset_table_gen::blob_name}) {
        EXPECT_EQ(read_text(first.path() / name), read_text(second.path() / name)) << name;
    }
    const std::string source = read_text(first.path() / asset_table_gen::table_source_name);
    // The two bytes of é appear as octal escapes, C3 as 303 and A9 as 251; an octal escape ends
    // after three digits, so the text behind it cannot join it. The length 19 counts bytes: 15 up
    // to and including é, then 4 for .txt.
    EXPECT_NE(source.find(R"("/odd \"name\"\\ \303\251.txt", 19))"), std::string::npos) << source;
    const std::string assembly = read_text(first.path() / asset_table_gen::blob_assembly_name);
    const std::string blob_file = (first.path() / asset_table_gen::blob_name).string();
    EXPECT_NE(assembly.find(".incbin \"" + blob_file + "\""), std::string::npos) << assembly;
}

TEST(AssetTableBuilder, OneScriptHashPerDistinctScript) {
    const FileTree dist;
    dist.write("index.html", "<!doctype html>");
    dist.write("a.js", "same");
    dist.write("b.mjs", "same");
    dist.write("c.js", "other");
    dist.write("d.json", "{}");
    const auto table = asset_table_gen::build_asset_table(dist.path(), 5);
    // All five files are entries, but only three are scripts: a.js and b.mjs share one hash and
    // c.js has the other.
    EXPECT_EQ(table.entries.size(), 5u);
    EXPECT_EQ(table.script_hashes.size(), 2u);
}

}  // namespace
