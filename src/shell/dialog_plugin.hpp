#pragma once
// The "dialog" plug-in: open and save file dialogs and message boxes, shown on the main
// thread and answered when the user closes them (see docs/bridge.md). The page's
// window.alert is this message box (see bridge.cpp).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/plugin.hpp"

namespace shell {

class Window;

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the dot; "*" for any file
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    bool multiple = false;   // open only
    bool directory = false;  // open only: choose folders
    std::optional<std::string> default_path;
    std::vector<FileFilter> filters;
};

enum class MessageKind { Info, Warning, Error };

struct MessageRequest {
    std::string message;
    std::string title;
    MessageKind kind = MessageKind::Info;
    std::string ok_label;
};

// The dialogs themselves. Main thread only; `done` runs once, on the main thread.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen paths, or nothing when the user cancelled. `parent` may be null.
    virtual void choose_files(Window* parent, const FileDialogRequest& request,
                              std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
    virtual void show_message(Window* parent, const MessageRequest& request, std::function<void()> done) = 0;
};

// GTK's file chooser (the desktop portal's when GTK uses one) and message dialog.
std::unique_ptr<Dialogs> make_gtk_dialogs();

Plugin dialog_plugin(std::shared_ptr<Dialogs> dialogs);

}  // namespace shell
