#pragma once
// Open and save file dialogs and message boxes, shown without blocking the loop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;

namespace platform {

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

// Main thread only; `done` runs once, on the main thread. `parent` may be null.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen paths, or nothing when the user cancelled.
    virtual void choose_files(GtkWindow* parent, const FileDialogRequest& request,
                              std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
    virtual void show_message(GtkWindow* parent, const MessageRequest& request, std::function<void()> done) = 0;
};

// GTK's file chooser (the desktop portal's when GTK uses one) and message dialog.
std::unique_ptr<Dialogs> make_gtk_dialogs();

}  // namespace platform
