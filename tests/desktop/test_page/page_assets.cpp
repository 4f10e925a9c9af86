/*
 * Turns the built-in asset table into one that names a port chosen at run time. The constructor
 * decompresses each file through a table over the built data, swaps the mark for the port and
 * recompresses only the files that changed. The other entries keep their built bytes, and data()
 * joins both kinds under the built hash data.
 */
#include "page_assets.hpp"

#include "asset_encoding.hpp"

#include <charconv>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

namespace test_page {
namespace {

constexpr std::string_view port_mark = OXEL_TEST_PAGE_PORT_MARK;
// Files are stored again once per start: speed over size.
constexpr int brotli_quality = 1;

// `text` with every `from` replaced by `to`; false when it holds none.
bool replace_all(std::string& text, std::string_view from, std::string_view to) {
    bool replaced = false;
    // The search resumes after the inserted text, so a replacement is never scanned again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        replaced = true;
    }
    return replaced;
}

}  // namespace

std::uint16_t service_port_from_environment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) return 0;
    const std::string_view value(text);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
    // The whole text must be a number: "80x" stops early and "70000" exceeds the range, so both
    // give 0.
    if (error != std::errc{} || end != value.data() + value.size() || port > 65535) return 0;
    return static_cast<std::uint16_t>(port);
}

PageAssets::PageAssets(std::uint16_t service_port) : built_(app_context::built_in_asset_data()) {
    const app_context::AssetTable table(built_);
    const std::string port = std::to_string(service_port);
    entries_.assign(built_.entries.begin(), built_.entries.end());
    for (auto& entry : entries_) {
        const auto plain = table.lookup_asset(entry.path);
        if (!plain) throw std::runtime_error("the page's file " + std::string(entry.path) + " cannot be read");
        std::string text(plain->begin(), plain->end());
        if (!replace_all(text, port_mark, port)) continue;
        const std::span plain_text(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        // When streams_ grows, the inner vectors move but their heap buffers stay put, so earlier
        // entries' views remain valid.
        entry.stored = streams_.emplace_back(asset_table_gen::brotli_compress(plain_text, brotli_quality));
        entry.plain_size = text.size();
    }
    if (streams_.empty()) throw std::runtime_error("no file of the page names the service's port");
}

app_context::AssetTableData PageAssets::data() const {
    // Paths and entry order are unchanged, so the built key and displacements still fit.
    return {built_.hash_key, built_.displacements, entries_, built_.script_hashes};
}

}  // namespace test_page
