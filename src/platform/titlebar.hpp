#pragma once
// The window's title bar as views: the three window buttons at its leading end, accessory
// views beside them, and image buttons with a hover layer. Main thread only.
//
// Geometry is in points held as doubles and never rounded here. A view's frame is in its
// superview's coordinates, its bounds in its own; y grows upwards from a view's lower edge.
// Window coordinates have their origin at the window's lower left.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::titlebar {

struct Point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0.0;
    double height = 0.0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;
};

// sRGB, components 0..1.
struct Colour {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;
    bool operator==(const Colour&) const = default;
};

class View {
public:
    virtual ~View() = default;
    virtual Rect frame() const = 0;
    virtual void set_frame_origin(Point origin) = 0;
    virtual Rect bounds() const = 0;
    // nullptr while the view is in no other view.
    virtual View* superview() const = 0;
    // From this view's coordinates to the window's: a view without a superview stands at its
    // frame in the window.
    Rect convert_to_window(Rect rect) const {
        for (const View* view = this; view != nullptr; view = view->superview()) {
            rect.origin.x += view->frame().origin.x;
            rect.origin.y += view->frame().origin.y;
        }
        return rect;
    }
    // In the order they were added.
    virtual std::vector<View*> subviews() const = 0;
};

// A plain view that holds others.
class Container : public View {
public:
    // The container owns the view from then on.
    virtual void add_subview(std::unique_ptr<View> view) = 0;
};

// The background drawn behind a button's content, with rounded corners.
class Layer {
public:
    virtual ~Layer() = default;
    virtual void set_corner_radius(double radius) = 0;
    // nullopt draws no background.
    virtual void set_background_color(std::optional<Colour> colour) = 0;
};

class Button;

// Told when the pointer enters or leaves the visible part of a button, whether or not the
// window is active.
class MouseTracker {
public:
    virtual ~MouseTracker() = default;
    virtual void mouse_entered(Button& button) = 0;
    virtual void mouse_exited(Button& button) = 0;
};

// A symbol image of the toolkit, with the text that describes it to assistive technology.
struct Image {
    std::string name;
    std::string accessibility_description;
};

// Sent with the clicked button; a disabled button sends nothing.
using Action = std::function<void(Button& sender)>;

// A borderless, image-only push button; its image is scaled down to fit, never up.
class Button : public View {
public:
    virtual void set_image(Image image) = 0;
    // The colour the image is drawn in.
    virtual void set_content_tint_color(Colour colour) = 0;
    virtual void set_wants_layer(bool wants) = 0;
    // nullptr unless the button wants a layer.
    virtual Layer* layer() = 0;
    // The tracker must outlive the button.
    virtual void add_tracking_area(MouseTracker& owner) = 0;
    virtual void set_action(Action action) = 0;
    virtual void set_tool_tip(std::string text) = 0;
    virtual void set_enabled(bool enabled) = 0;
    virtual bool is_enabled() const = 0;
};

enum class WindowButton { Close, Miniaturize, Zoom };

enum class WindowNotification { DidBecomeKey, DidResize, DidEndLiveResize };

class Window {
public:
    virtual ~Window() = default;
    // nullptr when the window has no such button.
    virtual View* standard_window_button(WindowButton which) = 0;
    // Places the view in the title bar, after the window buttons; the window owns it from then on.
    virtual void add_leading_titlebar_accessory(std::unique_ptr<View> view) = 0;
    // Observers stay for the life of the window, called in the order they were added.
    virtual void add_observer(WindowNotification notification, std::function<void()> observer) = 0;
};

// Makes the views that go into a window's title bar.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual std::unique_ptr<Container> make_view(Rect frame) = 0;
    virtual std::unique_ptr<Button> make_button(Rect frame) = 0;
    // nullopt when the toolkit has no image for the symbol name.
    virtual std::optional<Image> system_symbol_image(std::string_view symbol,
                                                     std::string_view accessibility_description) = 0;
};

}  // namespace platform::titlebar
