#pragma once
// What the program says about itself: name, version, authors, description.

#include <string>

#include "context/semver.hpp"

namespace app_context {

struct PackageInfo {
    std::string name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string package_name;  // name of the native program's package
};

// Throws std::invalid_argument when the version constant fails to parse.
PackageInfo make_package_info();

}  // namespace app_context
