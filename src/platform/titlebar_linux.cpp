// Title bar on GTK: a GtkFixed set as the window's title bar holds the window buttons and the
// accessory views, each placed at its frame. Buttons keep GTK's sensitivity on and their own
// enabled flag, so that a disabled button still reports the pointer leaving it.

#include "platform/titlebar_linux.hpp"

#include <gtk/gtk.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::titlebar {

namespace {

// Every view placed directly in the bar has its y flipped against this height, and accessories are
// centred in it, so the button origins below have to be reconsidered when it changes.
constexpr double title_bar_height = 34.0;
constexpr Size window_button_size{14.0, 14.0};
// Where the window first puts its buttons, in the title bar's coordinates.
constexpr std::array<Point, 3> window_button_origins{{{7.0, 13.0}, {27.0, 13.0}, {47.0, 13.0}}};
// Leading accessories start here and are centred vertically.
constexpr double accessory_x = 68.0;

// The window's object data holds the layer under this key; install_linux_title_bar writes it and
// linux_window reads it back.
constexpr const char* layer_key = "oxel-title-bar-layer";
// Must stay equal to the class in the second half of the style sheet below, or the image buttons
// fall back to the theme's padding and borders.
constexpr const char* titlebar_button_css_class = "oxel-titlebar-button";

// A size request is only a minimum in GTK, so the theme's minimum sizes, padding and borders are
// cleared here; otherwise a button could grow beyond its frame. The radius of 7px is half of the
// 14-point window buttons, which makes them circles. The image buttons get no colour here because
// each one sets its own in LinuxButton::restyle.
constexpr const char* title_bar_css = R"css(
.oxel-title-bar .oxel-window-button {
  min-width: 0; min-height: 0; padding: 0; border: none; border-radius: 7px;
  box-shadow: none; background-image: none; outline: none; transition: none;
}
.oxel-title-bar .oxel-window-button.close { background-color: #ff5f57; }
.oxel-title-bar .oxel-window-button.minimize { background-color: #febc2e; }
.oxel-title-bar .oxel-window-button.zoom { background-color: #28c840; }
.oxel-title-bar .oxel-window-button:disabled { background-color: rgba(128, 128, 128, 0.5); }
.oxel-title-bar .oxel-titlebar-button {
  min-width: 0; min-height: 0; padding: 0; border: none; box-shadow: none; background-image: none;
  outline: none; transition: none; text-shadow: none; -gtk-icon-shadow: none; -gtk-icon-effect: none;
}
)css";

// The system's symbol names and the icon theme's symbolic icons that stand for them.
const std::map<std::string, std::string, std::less<>> symbol_icons{
    {"sidebar.left", "sidebar-show-symbolic"},
    {"chevron.left", "go-previous-symbolic"},
    {"chevron.right", "go-next-symbolic"},
};

// Rounds to the nearest pixel, halves away from zero, so 6.5 becomes 7. Frames keep their
// fractions; rounding happens only as a value is handed to GTK.
int to_pixels(double points) { return static_cast<int>(std::lround(points)); }

// GDK writes the colour in CSS syntax, opaque black as rgb(0,0,0). The text is allocated by GLib,
// so it is copied before being freed.
std::string css_colour(Colour colour) {
    const GdkRGBA rgba{colour.red, colour.green, colour.blue, colour.alpha};
    char* text = gdk_rgba_to_string(&rgba);
    std::string result = text;
    g_free(text);
    return result;
}

void install_title_bar_css() {
    // The static's initialiser runs on the first call only, so a second window does not add the
    // same provider to the screen again. It needs the default screen, hence GTK must be
    // initialised by then.
    static const bool installed = [] {
        GtkCssProvider* provider = gtk_css_provider_new();  // kept for the life of the process
        gtk_css_provider_load_from_data(provider, title_bar_css, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return true;
    }();
    (void)installed;
}

// The GTK side of every view: its widget (one reference held), its frame, and its superview.
class LinuxViewNode {
public:
    // A new widget starts with a floating reference; sinking it gives this node a reference of its
    // own, so the widget stays valid whether or not a GtkFixed holds it too.
    LinuxViewNode(GtkWidget* widget, Rect frame) : widget_(GTK_WIDGET(g_object_ref_sink(widget))), frame_(frame) {
        // The size is passed to GTK once, here; later changes to a frame move its origin and leave
        // the size alone.
        gtk_widget_set_size_request(widget_, to_pixels(frame.size.width), to_pixels(frame.size.height));
    }
    // Gives up only this node's reference. A parent widget may still hold another, which is why
    // subclasses disconnect their signal handlers in their own destructors.
    virtual ~LinuxViewNode() { g_object_unref(widget_); }
    LinuxViewNode(const LinuxViewNode&) = delete;
    LinuxViewNode& operator=(const LinuxViewNode&) = delete;

    GtkWidget* widget() const { return widget_; }
    // Virtual because the title bar's frame comes from GTK's allocation and not from the stored
    // frame_.
    virtual Rect node_frame() const { return frame_; }

    // Where the widget stands in its parent's GtkFixed, with y turned downwards.
    Point widget_position() const {
        // Needs a parent, so attach_to has to come first. The close button has y 13 and height 14
        // in a bar 34 high, so its widget goes 34 - 13 - 14 = 7 pixels below the top.
        const double parent_height = parent_->node_frame().size.height;
        return {frame_.origin.x, parent_height - frame_.origin.y - frame_.size.height};
    }

    // Both arguments are the same object, seen once as a GTK node and once as a View. Neither
    // pointer owns it: the parent owns the child through subviews_.
    void attach_to(LinuxViewNode& parent, View& parent_view) {
        parent_ = &parent;
        superview_ = &parent_view;
    }

    // Moves the widget to the frame's origin.
    void place() const {
        // A view that is not attached yet just keeps its new origin; add_subview uses it when the
        // widget is first put into the parent.
        if (parent_ == nullptr) return;
        const Point position = widget_position();
        gtk_fixed_move(GTK_FIXED(parent_->widget()), widget_, to_pixels(position.x), to_pixels(position.y));
    }

protected:
    GtkWidget* widget_;
    // In the superview's coordinates with y upwards, unrounded.
    Rect frame_;
    LinuxViewNode* parent_ = nullptr;
    View* superview_ = nullptr;
    // Owns the child views. They are destroyed after this node's destructor body has released the
    // widget, which is fine because each child holds a reference to its own widget.
    std::vector<std::unique_ptr<View>> subviews_;
};

// Joins one toolkit-neutral interface to the GTK node, so that the geometry methods are written
// once for containers, window buttons and image buttons.
template <class Interface>
class LinuxViewOf : public Interface, public LinuxViewNode {
public:
    using LinuxViewNode::LinuxViewNode;

    // Goes through the virtual node_frame, so the title bar reports its live frame here and in
    // bounds().
    Rect frame() const override { return node_frame(); }
    void set_frame_origin(Point origin) override {
        frame_.origin = origin;
        place();
    }
    Rect bounds() const override { return Rect{{}, frame().size}; }
    View* superview() const override { return superview_; }
    std::vector<View*> subviews() const override {
        std::vector<View*> views;
        for (const auto& view : subviews_) views.push_back(view.get());
        return views;
    }
};

class LinuxContainer : public LinuxViewOf<Container> {
public:
    explicit LinuxContainer(Rect frame) : LinuxViewOf(gtk_fixed_new(), frame) {}

    void add_subview(std::unique_ptr<View> view) override {
        // A view that is not built on LinuxViewNode makes this cast throw std::bad_cast, before
        // either view has been changed.
        auto& node = dynamic_cast<LinuxViewNode&>(*view);
        // Has to precede widget_position, which reads the parent's height.
        node.attach_to(*this, *this);
        const Point position = node.widget_position();
        gtk_fixed_put(GTK_FIXED(widget_), node.widget(), to_pixels(position.x), to_pixels(position.y));
        // GTK widgets start hidden, so the view and whatever it already contains are made visible
        // here.
        gtk_widget_show_all(node.widget());
        subviews_.push_back(std::move(view));
    }
};

// The title bar itself: as wide as the window, at the window's top.
class LinuxTitleBarView final : public LinuxContainer {
public:
    // The width of 0 asks GTK for no minimum; the real width is read from the allocation in
    // node_frame.
    explicit LinuxTitleBarView(GtkWindow* window)
        : LinuxContainer({{}, {0.0, title_bar_height}}), window_(GTK_WIDGET(window)) {
        gtk_style_context_add_class(gtk_widget_get_style_context(widget_), "oxel-title-bar");
        // The handler runs before GtkFixed's own drawing, so the background lies beneath the
        // buttons and accessories.
        g_signal_connect(widget_, "draw", G_CALLBACK(on_draw), this);
    }
    // The window may keep the widget alive longer than this object, and the handler was connected
    // with this object as its data.
    ~LinuxTitleBarView() override { g_signal_handlers_disconnect_by_data(widget_, this); }

    // Its frame in window coordinates, from where GTK has put it.
    Rect node_frame() const override {
        // GTK leaves both values untouched when it cannot translate yet, for instance before the
        // widgets are realised, so they have to start at 0.
        int top = 0;
        int left = 0;
        gtk_widget_translate_coordinates(widget_, window_, 0, 0, &left, &top);
        const double window_height = gtk_widget_get_allocated_height(window_);
        // Turns GTK's distance from the top into a y from the bottom: in a window 600 high with
        // the bar at the top, the origin is 600 - 0 - 34 = 566. convert_to_window then puts the
        // close button at y 566 + 13 = 579.
        return {{static_cast<double>(left), window_height - top - title_bar_height},
                {static_cast<double>(gtk_widget_get_allocated_width(widget_)), title_bar_height}};
    }

    void set_frame_origin(Point) override {}  // stays where the window puts it

private:
    // A GtkFixed draws no background of its own, and the window leaves its title bar to it.
    static gboolean on_draw(GtkWidget* widget, cairo_t* cairo, gpointer) {
        gtk_render_background(gtk_widget_get_style_context(widget), cairo, 0, 0, gtk_widget_get_allocated_width(widget),
                              gtk_widget_get_allocated_height(widget));
        // FALSE lets the drawing go on to the children.
        return FALSE;
    }

    GtkWidget* window_;
};

class LinuxWindowButton final : public LinuxViewOf<View> {
public:
    LinuxWindowButton(GtkWindow* window, WindowButton which, bool enabled)
        : LinuxViewOf(gtk_button_new(), {window_button_origins[static_cast<std::size_t>(which)], window_button_size}),
          window_(window),
          which_(which) {
        // Indexed by WindowButton, like window_button_origins, so the order must follow the enum.
        // The names are those the style sheet selects on.
        static constexpr const char* classes[] = {"close", "minimize", "zoom"};
        GtkStyleContext* style = gtk_widget_get_style_context(widget_);
        gtk_style_context_add_class(style, "oxel-window-button");
        gtk_style_context_add_class(style, classes[static_cast<std::size_t>(which)]);
        gtk_widget_set_can_focus(widget_, FALSE);
        // An insensitive button sends no clicks and matches the :disabled rule, which turns it
        // grey.
        gtk_widget_set_sensitive(widget_, enabled);
        g_signal_connect(widget_, "clicked", G_CALLBACK(on_clicked), this);
    }
    ~LinuxWindowButton() override { g_signal_handlers_disconnect_by_data(widget_, this); }

private:
    static void on_clicked(GtkButton*, gpointer data) {
        const auto* self = static_cast<LinuxWindowButton*>(data);
        switch (self->which_) {
            case WindowButton::Close:
                // Asks for the window to be closed in the same way as a window manager would, so a
                // delete-event handler can still decline.
                gtk_window_close(self->window_);
                break;
            case WindowButton::Miniaturize:
                gtk_window_iconify(self->window_);
                break;
            case WindowButton::Zoom:
                // The state is asked from GTK at each click instead of being remembered, so it is
                // also right after the window was maximised by other means.
                if (gtk_window_is_maximized(self->window_)) {
                    gtk_window_unmaximize(self->window_);
                } else {
                    gtk_window_maximize(self->window_);
                }
                break;
        }
    }

    GtkWindow* window_;
    WindowButton which_;
};

class LinuxButton;

// The button's background and corner radius, drawn through the button's own style.
class LinuxLayer final : public Layer {
public:
    // Keeps a reference to the button that contains it, so a layer must stay in place; LinuxButton
    // builds it inside its optional and is itself not copyable.
    explicit LinuxLayer(LinuxButton& button) : button_(button) {}
    void set_corner_radius(double radius) override;
    void set_background_color(std::optional<Colour> colour) override;

    // Read by LinuxButton::restyle. A change has to go through the setters, since they are what
    // rebuilds the style.
    double corner_radius = 0.0;
    std::optional<Colour> background;

private:
    LinuxButton& button_;
};

class LinuxButton final : public LinuxViewOf<Button> {
public:
    explicit LinuxButton(Rect frame) : LinuxViewOf(gtk_button_new(), frame), style_(gtk_css_provider_new()) {
        GtkStyleContext* context = gtk_widget_get_style_context(widget_);
        gtk_style_context_add_class(context, titlebar_button_css_class);
        // The provider is attached to this one widget, so its plain "button" selector reaches no
        // other button. The priority is one above the shared style sheet, which lets the button's
        // own values win.
        gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(style_), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
        gtk_button_set_relief(GTK_BUTTON(widget_), GTK_RELIEF_NONE);
        gtk_widget_set_can_focus(widget_, FALSE);
        gtk_widget_set_focus_on_click(widget_, FALSE);
        g_signal_connect(widget_, "clicked", G_CALLBACK(on_clicked), this);
        // Gives the button its default tint and a transparent background before any setter is
        // called.
        restyle();
    }
    ~LinuxButton() override {
        // Stops clicks and crossings from reaching a destroyed object while a parent still holds
        // the widget.
        g_signal_handlers_disconnect_by_data(widget_, this);
        g_object_unref(style_);
    }

    void set_image(Image image) override {
        // A GtkButton takes a single child, so the old icon has to go before the new one is added.
        if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(widget_))) gtk_container_remove(GTK_CONTAINER(widget_), old);
        // The name is an icon theme name here, as system_symbol_image returns it. Symbolic icons
        // are drawn in the CSS color that restyle sets.
        GtkWidget* icon = gtk_image_new_from_icon_name(image.name.c_str(), GTK_ICON_SIZE_BUTTON);
        atk_object_set_name(gtk_widget_get_accessible(icon), image.accessibility_description.c_str());
        gtk_container_add(GTK_CONTAINER(widget_), icon);
        // Shown explicitly, because the image may be replaced long after add_subview has shown the
        // button's contents.
        gtk_widget_show(icon);
    }
    void set_content_tint_color(Colour colour) override {
        tint_ = colour;
        restyle();
    }
    void set_wants_layer(bool wants) override {
        // Asking again keeps the existing layer with its radius and colour.
        if (wants && !layer_) layer_.emplace(*this);
    }
    Layer* layer() override { return layer_ ? &*layer_ : nullptr; }
    void add_tracking_area(MouseTracker& owner) override {
        // The signals are connected once, with the first tracker, because on_crossing already
        // calls each tracker; connecting again would report one crossing several times.
        if (trackers_.empty()) {
            gtk_widget_add_events(widget_, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
            g_signal_connect(widget_, "enter-notify-event", G_CALLBACK(on_crossing), this);
            g_signal_connect(widget_, "leave-notify-event", G_CALLBACK(on_crossing), this);
        }
        trackers_.push_back(&owner);
    }
    void set_action(Action action) override { action_ = std::move(action); }
    void set_tool_tip(std::string text) override { gtk_widget_set_tooltip_text(widget_, text.c_str()); }
    void set_enabled(bool enabled) override { enabled_ = enabled; }
    bool is_enabled() const override { return enabled_; }

    // Loading replaces the provider's whole content, so tint, background and radius are written
    // together each time, even when just one has changed.
    void restyle() {
        std::string css = "button { color: " + css_colour(tint_) + "; background-color: ";
        css += layer_ && layer_->background ? css_colour(*layer_->background) : "transparent";
        css += "; border-radius: " + std::to_string(layer_ ? layer_->corner_radius : 0.0) + "px; }";
        gtk_css_provider_load_from_data(style_, css.c_str(), -1, nullptr);
    }

private:
    static void on_clicked(GtkButton*, gpointer data) {
        auto* self = static_cast<LinuxButton*>(data);
        // The widget stays sensitive, so GTK reports clicks on a disabled button too and they are
        // dropped here. Calling an empty Action would throw.
        if (self->enabled_ && self->action_) self->action_(*self);
    }

    // Left as unhandled, so that the button still tracks the pointer for its clicks.
    static gboolean on_crossing(GtkWidget*, GdkEventCrossing* event, gpointer data) {
        auto* self = static_cast<LinuxButton*>(data);
        if (event->detail == GDK_NOTIFY_INFERIOR) return FALSE;  // moves onto or off the icon
        for (auto* tracker : self->trackers_) {
            if (event->type == GDK_ENTER_NOTIFY) {
                tracker->mouse_entered(*self);
            } else {
                tracker->mouse_exited(*self);
            }
        }
        return FALSE;
    }

    GtkCssProvider* style_;
    Colour tint_{0.0, 0.0, 0.0, 1.0};
    std::optional<LinuxLayer> layer_;
    std::vector<MouseTracker*> trackers_;
    Action action_;
    bool enabled_ = true;
};

void LinuxLayer::set_corner_radius(double radius) {
    corner_radius = radius;
    button_.restyle();
}

void LinuxLayer::set_background_color(std::optional<Colour> colour) {
    background = colour;
    button_.restyle();
}

class LinuxWindow final : public Window {
public:
    LinuxWindow(GtkWindow* window, const TitleBarOptions& options)
        : window_(window), title_bar_(std::make_unique<LinuxTitleBarView>(window)) {
        // In the order of WindowButton: the index is cast to the enum below and also picks the
        // button's origin and style class.
        const bool enabled[] = {options.closable, options.minimizable, options.maximizable};
        for (std::size_t index = 0; index < window_buttons_.size(); ++index) {
            auto button = std::make_unique<LinuxWindowButton>(window, static_cast<WindowButton>(index), enabled[index]);
            // Taken before the move, since the title bar owns the button from the next line on.
            window_buttons_[index] = button.get();
            title_bar_->add_subview(std::move(button));
        }
        // GTK wants a custom title bar set before the window is realised, so the layer has to be
        // installed before the window is shown.
        gtk_window_set_titlebar(window, options.show_title ? with_title(title_bar_->widget()) : title_bar_->widget());
        g_signal_connect(window, "notify::is-active", G_CALLBACK(on_active_changed), this);
        g_signal_connect(window, "size-allocate", G_CALLBACK(on_size_allocate), this);
    }

    View* standard_window_button(WindowButton which) override {
        return window_buttons_[static_cast<std::size_t>(which)];
    }

    void add_leading_titlebar_accessory(std::unique_ptr<View> view) override {
        // The view has no parent yet, so this only records the origin. A view 21 high gets y (34 -
        // 21) * 0.5 = 6.5, and add_subview then places it at 34 - 6.5 - 21 = 6.5, rounded to pixel
        // 7.
        view->set_frame_origin({accessory_x, (title_bar_height - view->frame().size.height) * 0.5});
        title_bar_->add_subview(std::move(view));
    }

    void add_observer(WindowNotification notification, std::function<void()> observer) override {
        observers_[notification].push_back(std::move(observer));
    }

private:
    // The window's title, centred over the title bar, letting clicks through to it.
    GtkWidget* with_title(GtkWidget* bar) const {
        GtkWidget* overlay = gtk_overlay_new();
        gtk_container_add(GTK_CONTAINER(overlay), bar);
        GtkWidget* title = gtk_label_new(nullptr);
        // SYNC_CREATE copies the current title at once; later changes of the window's title follow
        // by themselves.
        g_object_bind_property(window_, "title", title, "label", G_BINDING_SYNC_CREATE);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), title);
        gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), title, TRUE);
        return overlay;
    }

    void post(WindowNotification notification) {
        for (auto& observer : observers_[notification]) observer();
    }

    static void on_active_changed(GtkWindow* window, GParamSpec*, gpointer data) {
        // The property changes on gaining and on losing activity; only the gain is posted.
        if (gtk_window_is_active(window)) static_cast<LinuxWindow*>(data)->post(WindowNotification::DidBecomeKey);
    }

    // GTK reports every allocation; only a change of size is a resize. X11 has no end of a
    // live resize to report, so DidEndLiveResize is never posted.
    static void on_size_allocate(GtkWidget*, GdkRectangle* allocation, gpointer data) {
        auto* self = static_cast<LinuxWindow*>(data);
        // Both sizes start at 0, so the first real allocation counts as a resize.
        if (allocation->width == self->width_ && allocation->height == self->height_) return;
        // Stored before the observers run, so that a further allocation of the same size caused by
        // one of them ends at the check above.
        self->width_ = allocation->width;
        self->height_ = allocation->height;
        self->post(WindowNotification::DidResize);
    }

    GtkWindow* window_;
    std::unique_ptr<LinuxTitleBarView> title_bar_;
    // Borrowed from title_bar_, which owns the buttons, and indexed by WindowButton.
    std::array<View*, 3> window_buttons_{};
    std::map<WindowNotification, std::vector<std::function<void()>>> observers_;
    int width_ = 0;
    int height_ = 0;
};

class LinuxToolkit final : public Toolkit {
public:
    std::unique_ptr<Container> make_view(Rect frame) override { return std::make_unique<LinuxContainer>(frame); }
    std::unique_ptr<Button> make_button(Rect frame) override { return std::make_unique<LinuxButton>(frame); }
    std::optional<Image> system_symbol_image(std::string_view symbol, std::string_view description) override {
        // The map's transparent comparison finds a string_view without building a string;
        // "chevron.left" gives "go-previous-symbolic".
        const auto icon = symbol_icons.find(symbol);
        if (icon == symbol_icons.end()) return std::nullopt;
        // A known symbol can still be absent from the user's icon theme, and the caller then gets
        // nullopt as for an unknown one.
        if (!gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), icon->second.c_str())) return std::nullopt;
        return Image{icon->second, std::string(description)};
    }
};

}  // namespace

void install_linux_title_bar(GtkWindow* window, const TitleBarOptions& options) {
    install_title_bar_css();
    // Converted to Window* before it becomes untyped data, so that the casts from gpointer in the
    // deleter and in linux_window name exactly the stored type.
    Window* layer = std::make_unique<LinuxWindow>(window, options).release();
    // GObject runs the deleter when the window is finalised or the key is set again, which ends
    // the layer's life.
    g_object_set_data_full(G_OBJECT(window), layer_key, layer, [](gpointer data) { delete static_cast<Window*>(data); });
}

Window* linux_window(GtkWindow* window) {
    // GObject returns null for a key that was never set, which gives the nullptr promised for
    // other windows.
    return window == nullptr ? nullptr : static_cast<Window*>(g_object_get_data(G_OBJECT(window), layer_key));
}

Toolkit& linux_toolkit() {
    static LinuxToolkit toolkit;
    return toolkit;
}

}  // namespace platform::titlebar
