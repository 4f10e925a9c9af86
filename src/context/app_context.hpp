#pragma once
// The application context: everything fixed at build time that the shell is
// built from. Built once, read-only afterwards.

#include <memory>

#include "context/app_icon.hpp"
#include "context/asset_table.hpp"
#include "context/capabilities.hpp"
#include "context/config_record.hpp"
#include "context/package_info.hpp"

namespace app_context {

struct AppContext {
    ConfigRecord config;
    std::unique_ptr<AssetTable> assets;
    base::RgbaImage default_window_icon;
    PackageInfo package_info;
    CapabilityData capabilities;
};

// Throws std::invalid_argument when a built-in constant fails to parse.
AppContext build_context(AssetTable assets);

}  // namespace app_context
