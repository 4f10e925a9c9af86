/*
 * Gathers the build-time parts into one AppContext, moving each in. The asset table goes on the
 * heap, so its address stays the same when the context itself is moved.
 */
#include "context/app_context.hpp"

#include <utility>

namespace app_context {

AppContext build_context(AssetTable assets) {
    ConfigRecord config = make_config_record();
    PackageInfo package_info = make_package_info();
    CapabilityData capabilities = make_capability_data();
    return AppContext{
        .config = std::move(config),
        .assets = std::make_unique<AssetTable>(std::move(assets)),
        .default_window_icon = default_window_icon(),
        .package_info = std::move(package_info),
        .capabilities = std::move(capabilities),
    };
}

}  // namespace app_context
