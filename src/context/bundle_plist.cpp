#include "context/bundle_plist.hpp"

// Bounds of the embedded document (bundle_plist.S).
extern "C" const char oxel_info_plist_begin[];
extern "C" const char oxel_info_plist_end[];

namespace app_context {

std::string_view bundle_property_list() {
    return std::string_view(oxel_info_plist_begin,
                            static_cast<std::size_t>(oxel_info_plist_end - oxel_info_plist_begin));
}

}  // namespace app_context
