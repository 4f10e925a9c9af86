#pragma once
// A dock tile for tests: keeps the label and every label it was given.

#include "platform/dock_tile.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class FakeDockTile final : public DockTile {
public:
    void set_badge_label(std::optional<std::string> label) override {
        labels_set.push_back(label);
        label_ = std::move(label);
    }
    std::optional<std::string> badge_label() const override { return label_; }

    std::vector<std::optional<std::string>> labels_set;

private:
    std::optional<std::string> label_;
};

}  // namespace platform
