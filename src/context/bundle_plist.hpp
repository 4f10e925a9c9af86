#pragma once
// The bundle property list built into the executable (XML property list, UTF-8).

#include <string_view>

namespace app_context {

std::string_view bundle_property_list();

}  // namespace app_context
