#pragma once
// Which targets the system opener accepts: the whole target must match the
// opener's configured pattern.

#include <string_view>

namespace app_context {

bool opener_accepts(std::string_view target);

}  // namespace app_context
