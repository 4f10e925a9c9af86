/*
 * Implements the window interface with plain fields in place of a real window. Loading, showing,
 * minimizing, focus and fullscreen calls append a text to `requests`, and those that change state
 * also set the matching flag. Colour, appearance and emitted events bypass that list and are kept
 * in fields of their own.
 */
#pragma once
// A window for tests: it keeps its state and writes every request to a journal, in order.

#include <utility>
#include <vector>

#include "shell/engine/window.hpp"

namespace shell {

class FakeWindow final : public Window {
public:
    explicit FakeWindow(std::string label, std::optional<TitleBar> title_bar = std::nullopt)
        : label_(std::move(label)), title_bar_(title_bar) {}

    const std::string& label() const override { return label_; }

    void load(const std::string& url) override { requests.push_back("load " + url); }
    void show() override {
        requests.emplace_back("show");
        visible = true;
    }
    void hide() override {
        requests.emplace_back("hide");
        visible = false;
    }
    void unminimize() override {
        requests.emplace_back("unminimize");
        minimized = false;
    }
    void minimize() override {
        requests.emplace_back("minimize");
        minimized = true;
    }
    void set_focus() override { requests.emplace_back("set_focus"); }
    bool is_visible() const override { return visible; }
    void set_fullscreen(bool on) override {
        // The entry is written even when the state does not change, so two calls with true leave
        // "fullscreen" twice.
        requests.emplace_back(on ? "fullscreen" : "unfullscreen");
        fullscreen = on;
    }
    bool is_fullscreen() const override { return fullscreen; }

    void set_background_color(Rgba colour) override { background = colour; }
    void set_dark_appearance(bool on) override { dark = on; }
    bool dark_appearance() const override { return dark; }

    base::Status emit(const std::string& event, const nlohmann::json& payload) override {
        // Events are kept in their own order, but their place among the entries of `requests` is
        // not recorded.
        emitted.emplace_back(event, payload);
        return base::Status::success();
    }

    std::optional<TitleBar> title_bar() override { return title_bar_; }

    // The public fields can be read and preset directly, without adding an entry here.
    std::vector<std::string> requests;
    bool visible = false;
    bool minimized = false;
    bool fullscreen = false;
    bool dark = false;
    // Empty until a colour is set, which tells "never set" from any real colour.
    std::optional<Rgba> background;
    std::vector<std::pair<std::string, nlohmann::json>> emitted;

private:
    std::string label_;
    std::optional<TitleBar> title_bar_;
};

}  // namespace shell
