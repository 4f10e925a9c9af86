// Dock tile on Linux: the badge goes out as a launcher-entry "Update" signal on the session bus,
// which docks and task bars that show launcher badges listen to.

#include "platform/dock_tile.hpp"

#include <gio/gio.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr const char* kLauncherEntryInterface = "com.canonical.Unity.LauncherEntry";
constexpr const char* kLauncherEntryObjectPath = "/com/canonical/unity/launcherentry/oxel";

// A label of decimal digits only that fits in the signal's int64 count.
std::optional<std::int64_t> label_as_count(const std::string& label) {
    std::int64_t count = 0;
    const char* end = label.data() + label.size();
    if (label.empty() || label.front() < '0' || label.front() > '9') {
        return std::nullopt;
    }
    const auto [stop, error] = std::from_chars(label.data(), end, count);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return count;
}

// Launcher badges show numbers only. A label without a number (the unread dot "●", or an empty
// text) still means "something wants attention", so it marks the entry urgent instead of
// showing a count of 0, which a user would read as "nothing new".
GVariant* launcher_properties(const std::optional<std::string>& label) {
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    const std::optional<std::int64_t> count = label ? label_as_count(*label) : std::nullopt;
    g_variant_builder_add(&properties, "{sv}", "count", g_variant_new_int64(count.value_or(0)));
    g_variant_builder_add(&properties, "{sv}", "count-visible", g_variant_new_boolean(count.has_value()));
    g_variant_builder_add(&properties, "{sv}", "urgent", g_variant_new_boolean(label && !count));
    return g_variant_builder_end(&properties);
}

class LinuxDockTile final : public DockTile {
public:
    explicit LinuxDockTile(std::string desktop_entry_id)
        : app_uri_("application://" + std::move(desktop_entry_id)) {}

    void set_badge_label(std::optional<std::string> label) override {
        label_ = std::move(label);
        publish();
    }

    std::optional<std::string> badge_label() const override { return label_; }

private:
    // No bus, or a bus that refuses the signal: the badge just is not shown anywhere.
    void publish() const {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (bus == nullptr) {
            return;
        }
        GVariant* parameters = g_variant_new("(s@a{sv})", app_uri_.c_str(), launcher_properties(label_));
        g_dbus_connection_emit_signal(bus, nullptr, kLauncherEntryObjectPath, kLauncherEntryInterface, "Update",
                                      parameters, nullptr);
        g_object_unref(bus);
    }

    std::string app_uri_;
    std::optional<std::string> label_;
};

}  // namespace

std::unique_ptr<DockTile> make_linux_dock_tile(std::string desktop_entry_id) {
    return std::make_unique<LinuxDockTile>(std::move(desktop_entry_id));
}

}  // namespace platform
