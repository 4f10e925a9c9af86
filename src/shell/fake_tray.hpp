#pragma once
// A tray for tests: keeps every icon's options; a test plays the desktop by calling the handlers
// through click() and choose().

#include <optional>
#include <utility>
#include <vector>

#include "shell/tray.hpp"

namespace shell {

class FakeTrayIcon final : public TrayIcon {
public:
    FakeTrayIcon(AppHandle app, TrayIconOptions icon_options)
        : options(std::move(icon_options)), app_(std::move(app)) {}

    const std::string& id() const override { return options.id; }
    AppHandle app_handle() const override { return app_; }

    void click(const TrayIconEvent& event) {
        if (options.on_tray_icon_event) options.on_tray_icon_event(*this, event);
    }
    void choose(const std::string& item_id) {
        if (options.on_menu_event) options.on_menu_event(app_, MenuEvent{item_id});
    }

    TrayIconOptions options;

private:
    AppHandle app_;
};

class FakeTray final : public Tray {
public:
    Status create_icon(AppHandle app, TrayIconOptions options) override {
        if (failure) return Status::failure(*failure);
        if (auto status = check_tray_icon_options(options); !status.ok()) return status;
        icons.emplace_back(std::move(app), std::move(options));
        return Status::success();
    }

    std::optional<std::string> failure;  // set: every create_icon fails with this text
    std::vector<FakeTrayIcon> icons;
};

}  // namespace shell
