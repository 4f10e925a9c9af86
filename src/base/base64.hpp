#pragma once
// Base64 with the standard alphabet and padding (RFC 4648), as the bridge carries bytes.

#include <optional>
#include <string>
#include <string_view>

namespace base {

std::string encode_base64(std::string_view bytes);
// Nothing when the text is not padded Base64 of the standard alphabet.
std::optional<std::string> decode_base64(std::string_view text);

}  // namespace base
