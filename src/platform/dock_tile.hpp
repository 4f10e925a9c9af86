#pragma once
// The dock tile's badge: keeps the label and publishes it where the desktop offers a launcher badge.

#include <memory>
#include <optional>
#include <string>

namespace platform {

class DockTile {
public:
    virtual ~DockTile() = default;
    // Absent clears the badge; an empty text is a label of its own.
    virtual void set_badge_label(std::optional<std::string> label) = 0;
    virtual std::optional<std::string> badge_label() const = 0;
};

std::unique_ptr<DockTile> make_linux_dock_tile(std::string desktop_entry_id);

}  // namespace platform
