#pragma once
// The desktop's opener: the default application for a URL or a file, and revealing a file.
// Launches never wait for the launched application to exit.

#include <memory>
#include <string_view>

namespace platform {

class SystemOpener {
public:
    virtual ~SystemOpener() = default;
    // True exactly when an application was launched for the target.
    virtual bool open(std::string_view url_or_path) = 0;
    // Shows the file in the file manager; the containing folder is opened as a fallback.
    virtual bool reveal(std::string_view path) = 0;
};

std::unique_ptr<SystemOpener> make_linux_system_opener();

}  // namespace platform
