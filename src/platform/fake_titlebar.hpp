#pragma once
// A title bar for tests: views that keep their frames, buttons that keep what they were given
// and can be clicked and hovered, and a window whose buttons and notifications a test sets up.
// Every change to a button is also written to a journal shared by the toolkit's buttons.

#include "platform/titlebar.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::titlebar {

// What every fake view keeps: its frame and its place among the others.
class FakeViewNode {
public:
    virtual ~FakeViewNode() = default;

    Rect frame_;
    View* superview_ = nullptr;
    std::vector<std::unique_ptr<View>> subviews_;
};

template <class Interface>
class FakeViewOf : public Interface, public FakeViewNode {
public:
    explicit FakeViewOf(Rect frame) { frame_ = frame; }

    Rect frame() const override { return frame_; }
    void set_frame_origin(Point origin) override { frame_.origin = origin; }
    Rect bounds() const override { return Rect{{}, frame_.size}; }

    View* superview() const override { return superview_; }

    std::vector<View*> subviews() const override {
        std::vector<View*> views;
        for (const auto& view : subviews_) views.push_back(view.get());
        return views;
    }
};

class FakeContainer final : public FakeViewOf<Container> {
public:
    using FakeViewOf::FakeViewOf;

    void add_subview(std::unique_ptr<View> view) override {
        dynamic_cast<FakeViewNode&>(*view).superview_ = this;
        subviews_.push_back(std::move(view));
    }
};

class FakeLayer final : public Layer {
public:
    void set_corner_radius(double radius) override { corner_radius = radius; }
    void set_background_color(std::optional<Colour> colour) override { background = colour; }

    double corner_radius = 0.0;
    std::optional<Colour> background;
};

class FakeButton final : public FakeViewOf<Button> {
public:
    FakeButton(Rect frame, std::vector<std::string>& journal) : FakeViewOf(frame), journal_(journal) {}

    void set_image(Image given) override { image = std::move(given); }
    void set_content_tint_color(Colour colour) override {
        tint = colour;
        journal_.push_back(tool_tip + ": tint " + std::to_string(colour.alpha));
    }
    void set_wants_layer(bool wants) override {
        if (wants && !layer_) layer_.emplace();
    }
    Layer* layer() override { return layer_ ? &*layer_ : nullptr; }
    void add_tracking_area(MouseTracker& owner) override { trackers.push_back(&owner); }
    void set_action(Action given) override { action = std::move(given); }
    void set_tool_tip(std::string text) override { tool_tip = std::move(text); }
    void set_enabled(bool on) override {
        enabled = on;
        journal_.push_back(tool_tip + (on ? ": enabled" : ": disabled"));
    }
    bool is_enabled() const override { return enabled; }

    // A user's click: the action runs only while the button is enabled.
    void click() {
        if (enabled && action) action(*this);
    }
    void pointer_enters() {
        for (auto* tracker : trackers) tracker->mouse_entered(*this);
    }
    void pointer_leaves() {
        for (auto* tracker : trackers) tracker->mouse_exited(*this);
    }
    const FakeLayer* fake_layer() const { return layer_ ? &*layer_ : nullptr; }

    std::optional<Image> image;
    std::optional<Colour> tint;
    std::vector<MouseTracker*> trackers;
    Action action;
    std::string tool_tip;
    bool enabled = true;

private:
    std::vector<std::string>& journal_;
    std::optional<FakeLayer> layer_;
};

class FakeToolkit final : public Toolkit {
public:
    std::unique_ptr<Container> make_view(Rect frame) override { return std::make_unique<FakeContainer>(frame); }
    std::unique_ptr<Button> make_button(Rect frame) override { return std::make_unique<FakeButton>(frame, journal); }
    std::optional<Image> system_symbol_image(std::string_view symbol, std::string_view description) override {
        for (const auto& known : symbols) {
            if (known == symbol) return Image{std::string(symbol), std::string(description)};
        }
        return std::nullopt;
    }

    std::vector<std::string> symbols{"sidebar.left", "chevron.left", "chevron.right"};
    std::vector<std::string> journal;
};

// A window whose title bar stands at `title_bar` in window coordinates and holds the window
// buttons given (frames in the title bar's coordinates; nullopt: no such button). Accessories
// are put at `accessory_origin` in the title bar.
class FakeWindow final : public Window {
public:
    using ButtonFrames = std::array<std::optional<Rect>, 3>;

    FakeWindow(Rect title_bar, const ButtonFrames& buttons, Point accessory_origin = {})
        : title_bar_(std::make_unique<FakeContainer>(title_bar)), accessory_origin_(accessory_origin) {
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            if (!buttons[index]) continue;
            auto button = std::make_unique<FakeContainer>(*buttons[index]);
            window_buttons_[index] = button.get();
            title_bar_->add_subview(std::move(button));
        }
    }

    View* standard_window_button(WindowButton which) override {
        return window_buttons_[static_cast<std::size_t>(which)];
    }
    void add_leading_titlebar_accessory(std::unique_ptr<View> view) override {
        view->set_frame_origin(accessory_origin_);
        accessories.push_back(view.get());
        title_bar_->add_subview(std::move(view));
    }
    void add_observer(WindowNotification notification, std::function<void()> observer) override {
        observers[notification].push_back(std::move(observer));
    }

    void post(WindowNotification notification) {
        for (auto& observer : observers[notification]) observer();
    }

    std::vector<View*> accessories;
    std::map<WindowNotification, std::vector<std::function<void()>>> observers;

private:
    std::unique_ptr<FakeContainer> title_bar_;
    Point accessory_origin_;
    std::array<View*, 3> window_buttons_{};
};

}  // namespace platform::titlebar
