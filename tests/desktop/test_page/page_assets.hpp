#pragma once
// The test programs' page with the port of the test's stand-in service put in: the page is
// built with a mark where it names the port, and each file holding the mark is stored again
// with the port in its place.

#include <cstdint>
#include <string_view>
#include <vector>

#include "context/asset_table.hpp"

namespace test_page {

// The loopback port of the test's stand-in, as the environment variable `name` gives it;
// nothing (0) when it is unset or no port.
std::uint16_t service_port_from_environment(const char* name);

class PageAssets {
public:
    // Throws std::runtime_error when no file of the page holds the mark or one cannot be read.
    explicit PageAssets(std::uint16_t service_port);
    PageAssets(const PageAssets&) = delete;
    PageAssets& operator=(const PageAssets&) = delete;

    // The table, pointing into this object and the built page.
    app_context::AssetTableData data() const;

private:
    app_context::AssetTableData built_;
    std::vector<std::vector<std::uint8_t>> streams_;  // the files stored again
    std::vector<app_context::AssetEntry> entries_;
};

}  // namespace test_page
