/*
 * Fills the program's self-description from constants; the version is parsed on each call, so a
 * malformed one throws here.
 */
#include "context/package_info.hpp"

#include "settings.hpp"

namespace app_context {

PackageInfo make_package_info() {
    return PackageInfo{
        .name = "Oxel",
        .version = parse_semver(settings::product_version),
        .authors = "you",
        .description = std::string(settings::package_description),
        .package_name = "app",
    };
}

}  // namespace app_context
