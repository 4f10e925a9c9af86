#pragma once
// Who may use the microphone: the application's own top-frame page, for audio alone.

#include <string_view>

namespace shell {

bool grants_media_request(std::string_view top_frame_uri, bool audio, bool video);

}  // namespace shell
