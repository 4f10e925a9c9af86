#pragma once
// The "dialog" plug-in: open and save file dialogs and message boxes, shown on the main
// thread and answered when the user closes them (see docs/bridge.md). The page's
// window.alert is this message box (see bridge.cpp).

#include <memory>

#include "platform/dialogs.hpp"
#include "shell/engine/plugin.hpp"

namespace shell {

Plugin dialog_plugin(std::shared_ptr<platform::Dialogs> dialogs);

}  // namespace shell
