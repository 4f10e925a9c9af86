// asset_table_gen DIST_DIR OUT_DIR: builds the asset table's sources from the
// web build.

#include "asset_table_builder.hpp"
#include "table_writer.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

// Quality 10 stores within 2% of quality 11 at under half its time (about 7 s
// for 16 MB of scripts against 17 s); quality 9 with a 22-bit window is slower
// still on many small files.
constexpr int brotli_quality = 10;

void print_summary(const asset_table_gen::BuiltTable& table) {
    std::size_t plain = 0;
    std::size_t stored = 0;
    for (const auto& entry : table.entries) {
        plain += entry.plain_size;
        stored += entry.stored.size();
    }
    std::printf("asset table: %zu files, %zu bytes plain, %zu stored, %zu script hashes, "
                "key 0x%016llX\n",
                table.entries.size(), plain, stored, table.script_hashes.size(),
                static_cast<unsigned long long>(table.hash_key));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIST_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        const auto table = asset_table_gen::build_asset_table(argv[1], brotli_quality);
        asset_table_gen::write_generated_sources(table, argv[2]);
        print_summary(table);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset_table_gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
