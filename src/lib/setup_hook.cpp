#include "lib/setup_hook.hpp"

namespace app_lib {

// The tray, the presence responder and the notification and title-bar set-ups join here.
shell::Status setup_shell(shell::AppHandle) { return shell::Status::success(); }

}  // namespace app_lib
