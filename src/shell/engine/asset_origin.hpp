#pragma once
// Where the shell serves the asset table: its own URL scheme on one host.

#include <string_view>

namespace shell {

inline constexpr std::string_view asset_scheme = "oxapp";
inline constexpr std::string_view asset_host = "localhost";
inline constexpr std::string_view asset_origin = "oxapp://localhost";

// Whether the address is one of the shell's own pages.
bool is_asset_page(std::string_view uri);

}  // namespace shell
