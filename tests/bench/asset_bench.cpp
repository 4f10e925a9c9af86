// Cost of serving from the asset table: the lookup alone, and the lookup with
// the decompression of the largest file.

#include "context/asset_table.hpp"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

const app_context::AssetTable& built_in_table() {
    static const app_context::AssetTable table(app_context::built_in_asset_data());
    return table;
}

// The path whose uncompressed bytes are the most.
std::string_view largest_asset_path() {
    const auto& table = built_in_table();
    std::string_view largest;
    std::size_t largest_size = 0;
    for (const auto& entry : table.each_asset()) {
        const auto plain = table.lookup_asset(entry.path);
        if (plain && plain->size() >= largest_size) {
            largest = entry.path;
            largest_size = plain->size();
        }
    }
    return largest;
}

void BM_Find(benchmark::State& state) {
    const auto& table = built_in_table();
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.find("/index.html"));
    }
}
BENCHMARK(BM_Find);

void BM_LookupLargestAsset(benchmark::State& state) {
    const auto& table = built_in_table();
    const std::string_view path = largest_asset_path();
    state.SetLabel(std::string(path));
    std::size_t plain_size = 0;
    for (auto _ : state) {
        const auto plain = table.lookup_asset(path);
        plain_size = plain ? plain->size() : 0;
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain_size));
}
BENCHMARK(BM_LookupLargestAsset)->Unit(benchmark::kMillisecond);

}  // namespace
