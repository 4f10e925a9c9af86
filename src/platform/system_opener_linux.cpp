// The desktop's opener on Linux: GIO launches the default application for a URI, and the file
// manager's D-Bus interface reveals files. GIO spawns the application detached, so nothing here
// waits for it to exit (an opener that waits can block until the browser it started is closed).

#include "platform/system_opener.hpp"

#include <gio/gio.h>

#include <memory>
#include <string>

#include "base/glib_ptr.hpp"

namespace platform {
namespace {

// Long enough for a running file manager to answer, short enough not to freeze the window
// when the service hangs.
constexpr int kFileManagerTimeoutMs = 2000;

// The C calls below end a text at its first NUL; a text holding one would name something else.
bool usable_as_c_text(std::string_view text) {
    return !text.empty() && text.find('\0') == std::string_view::npos;
}

bool launch_default_application(const gchar* uri) {
    return g_app_info_launch_default_for_uri(uri, nullptr, nullptr) != FALSE;
}

bool show_in_file_manager(const gchar* uri) {
    base::GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) {
        return false;
    }
    const gchar* const uris[] = {uri, nullptr};
    GVariant* reply = g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs,
        nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    g_variant_unref(reply);
    return true;
}

class LinuxSystemOpener final : public SystemOpener {
public:
    bool open(std::string_view url_or_path) override {
        if (!usable_as_c_text(url_or_path)) {
            return false;
        }
        const std::string target(url_or_path);
        if (target.front() != '/') {
            return launch_default_application(target.c_str());
        }
        const base::GCharPtr file_uri(g_filename_to_uri(target.c_str(), nullptr, nullptr));
        return file_uri && launch_default_application(file_uri.get());
    }

    bool reveal(std::string_view path) override {
        if (!usable_as_c_text(path)) {
            return false;
        }
        const base::GObjectPtr<GFile> file(g_file_new_for_path(std::string(path).c_str()));
        if (!g_file_query_exists(file.get(), nullptr)) {
            return false;
        }
        const base::GCharPtr file_uri(g_file_get_uri(file.get()));
        if (show_in_file_manager(file_uri.get())) {
            return true;
        }
        const base::GObjectPtr<GFile> parent(g_file_get_parent(file.get()));
        const base::GCharPtr folder_uri(g_file_get_uri(parent ? parent.get() : file.get()));
        return launch_default_application(folder_uri.get());
    }
};

}  // namespace

std::unique_ptr<SystemOpener> make_linux_system_opener() {
    return std::make_unique<LinuxSystemOpener>();
}

}  // namespace platform
