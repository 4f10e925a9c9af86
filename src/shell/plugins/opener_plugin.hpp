#pragma once
// The system-opener plug-in, "shell": "plugin:shell|open" hands a URL or an absolute path to
// the desktop's default application, when the whole text matches the opener's pattern of the
// configuration record (mailto:, tel:, http(s):// links and absolute paths).

#include "platform/system_opener.hpp"
#include "shell/engine/plugin.hpp"

namespace shell {

// The opener must outlive the shell.
Plugin opener_plugin(platform::SystemOpener& opener);

}  // namespace shell
