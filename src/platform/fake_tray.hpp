#pragma once
// A tray for tests: keeps every icon's options; a test plays the desktop by calling the handlers
// through click() and choose().

#include <optional>
#include <utility>
#include <vector>

#include "platform/tray.hpp"

namespace platform {

class FakeTrayIcon final : public TrayIcon {
public:
    explicit FakeTrayIcon(TrayIconOptions icon_options) : options(std::move(icon_options)) {}

    const std::string& id() const override { return options.id; }

    void click(const TrayIconEvent& event) {
        if (options.on_tray_icon_event) options.on_tray_icon_event(*this, event);
    }
    void choose(const std::string& item_id) {
        if (options.on_menu_event) options.on_menu_event(MenuEvent{item_id});
    }

    TrayIconOptions options;
};

class FakeTray final : public Tray {
public:
    base::Status create_icon(TrayIconOptions options) override {
        if (failure) return base::Status::failure(*failure);
        if (auto status = check_tray_icon_options(options); !status.ok()) return status;
        icons.emplace_back(std::move(options));
        return base::Status::success();
    }

    std::optional<std::string> failure;  // set: every create_icon fails with this text
    std::vector<FakeTrayIcon> icons;
};

}  // namespace platform
