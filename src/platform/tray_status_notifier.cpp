// The tray on the Linux desktop: each icon is a StatusNotifierItem on a session-bus connection
// of its own, registered with the StatusNotifierWatcher whenever one is on the bus, with its
// menu served as com.canonical.dbusmenu. Activate (a left click), SecondaryActivate (a middle
// click) and ContextMenu (a right click) reach the icon's handler as a press and a release; the
// host shows the menu itself from the Menu property.

#include <unistd.h>

#include <gio/gio.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "base/glib_ptr.hpp"
#include "base/logging.hpp"
#include "platform/tray.hpp"

namespace platform {
namespace {

// Serves as the bus name to watch, the name to call and the interface of that call.
constexpr const char* watcher_name = "org.kde.StatusNotifierWatcher";
constexpr const char* watcher_path = "/StatusNotifierWatcher";
// Hosts look for an item at this path by convention, as registration passes on only the bus name.
constexpr const char* item_path = "/StatusNotifierItem";
// Hosts learn this path from the item's Menu property, so the object and the property have to use
// the same constant.
constexpr const char* menu_path = "/MenuBar";
constexpr const char* log_target = "shell::tray";

// GDBus checks calls against this description before a handler runs, so handlers can unpack
// arguments without testing their types, and undeclared methods never arrive. The order of the
// interfaces matters: publish takes the first as the item and the second as the menu.
constexpr const char* introspection_xml = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  </interface>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
  </interface>
</node>)xml";

using VariantPtr = base::GBoxedPtr<GVariant, g_variant_unref>;
using NodeInfoPtr = base::GBoxedPtr<GDBusNodeInfo, g_dbus_node_info_unref>;

// Parsed on first use and kept until the process ends, since the registrations of all icons share
// it.
GDBusNodeInfo& introspection() {
    static const NodeInfoPtr info{g_dbus_node_info_new_for_xml(introspection_xml, nullptr)};
    return *info;
}


// dbusmenu labels mark mnemonics with "_"; a literal underscore is written twice.
std::string menu_label(std::string_view text) {
    // "a_b" becomes "a__b". Going byte by byte is fine for UTF-8, where the underscore's byte
    // never occurs inside a longer character.
    std::string label;
    for (char c : text) {
        if (c == '_') label += '_';
        label += c;
    }
    return label;
}

// Icon pixmaps are ARGB32 in network byte order, straight alpha.
VariantPtr pixmaps(const std::optional<base::RgbaImage>& icon) {
    // Without a picture the result is an empty list, which also serves for the overlay and
    // attention pixmaps.
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("a(iiay)"));
    if (icon) {
        std::vector<std::uint8_t> argb(icon->pixels.size());
        // Moves alpha to the front: the RGBA bytes 10, 20, 30, 255 become 255, 10, 20, 30. The
        // buffer length is a multiple of four because check_tray_icon_options has compared it with
        // width × height × 4.
        for (std::size_t i = 0; i + 3 < argb.size(); i += 4) {
            argb[i] = icon->pixels[i + 3];
            argb[i + 1] = icon->pixels[i];
            argb[i + 2] = icon->pixels[i + 1];
            argb[i + 3] = icon->pixels[i + 2];
        }
        // Copies the bytes, so the vector may go out of scope; the builder takes over the floating
        // result.
        GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
        g_variant_builder_add(&list, "(ii@ay)", static_cast<gint32>(icon->width), static_cast<gint32>(icon->height),
                              bytes);
    }
    // The builder returns a floating reference, which has to be sunk for VariantPtr to own it.
    return VariantPtr{g_variant_ref_sink(g_variant_builder_end(&list))};
}

// Which properties a dbusmenu request asks for: all of them when it names none.
class PropertyFilter {
public:
    // Without names the filter lets everything through, which get_property relies on.
    PropertyFilter() = default;
    explicit PropertyFilter(GVariant* names) {
        GVariantIter iter;
        g_variant_iter_init(&iter, names);
        // Points into the variant; the set stores a copy, so callers may release the variant as
        // soon as the filter is built.
        const char* name = nullptr;
        while (g_variant_iter_next(&iter, "&s", &name)) names_.insert(name);
    }
    bool wants(const char* name) const { return names_.empty() || names_.contains(name); }

private:
    std::set<std::string, std::less<>> names_;
};

// Completes the call and uses up the invocation, so the caller must return without answering
// again.
void return_invalid_id(GDBusMethodInvocation* invocation, gint32 id) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no menu item %d", id);
}

// One icon with its item object, its menu object and its bus name. Construction only prepares the
// data; publish brings it onto the bus. Afterwards GDBus calls the static handlers with this
// object as their data, so it must not move until the destructor has withdrawn them.
class StatusNotifierIcon final : public TrayIcon {
public:
    // options_ is declared before pixmaps_ and therefore initialised first, so the picture is read
    // from the moved-in options. It is converted once and reused for each property request.
    StatusNotifierIcon(TrayIconOptions options, std::string bus_name)
        : options_(std::move(options)),
          bus_name_(std::move(bus_name)),
          pixmaps_(pixmaps(options_.icon)),
          no_pixmaps_(pixmaps(std::nullopt)) {}

    // Also correct for an icon that was never published or failed half way: ids of 0 are skipped
    // and the list holds only objects that were really exported.
    ~StatusNotifierIcon() override {
        // A registration call still under way ends with a cancelled error, and its callback has no
        // pointer to this icon.
        g_cancellable_cancel(cancellable_.get());
        if (watch_id_ != 0) g_bus_unwatch_name(watch_id_);
        if (owner_id_ != 0) g_bus_unown_name(owner_id_);
        for (guint id : registrations_) g_dbus_connection_unregister_object(connection_.get(), id);
    }

    StatusNotifierIcon(const StatusNotifierIcon&) = delete;
    StatusNotifierIcon& operator=(const StatusNotifierIcon&) = delete;

    const std::string& id() const override { return options_.id; }

    // Exports the item and its menu, takes the item's bus name and registers with every watcher
    // that appears on the bus.
    base::Status publish(base::GObjectPtr<GDBusConnection> connection) {
        connection_ = std::move(connection);
        // The setter slot is null because the properties in the XML are all read-only.
        static const GDBusInterfaceVTable item_vtable{on_item_method, on_item_property, nullptr, {}};
        static const GDBusInterfaceVTable menu_vtable{on_menu_method, on_menu_property, nullptr, {}};
        if (auto status = export_object(item_path, *introspection().interfaces[0], item_vtable); !status.ok()) {
            return status;
        }
        if (auto status = export_object(menu_path, *introspection().interfaces[1], menu_vtable); !status.ok()) {
            return status;
        }
        // Without queueing, a name that is already taken is reported through on_name_lost at once
        // instead of being waited for.
        owner_id_ = g_bus_own_name_on_connection(connection_.get(), bus_name_.c_str(),
                                                 G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, on_name_acquired, on_name_lost,
                                                 this, nullptr);
        // Reports a watcher that is already running as well as one that starts later, so the icon
        // registers again after the desktop's tray has restarted.
        watch_id_ = g_bus_watch_name_on_connection(connection_.get(), watcher_name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                   on_watcher_appeared, on_watcher_vanished, this, nullptr);
        return base::Status::success();
    }

private:
    base::Status export_object(const char* path, GDBusInterfaceInfo& interface, const GDBusInterfaceVTable& vtable) {
        GError* raw_error = nullptr;
        // This object is passed without a release function, because the icon owns the registration
        // and not the other way round.
        const guint id =
            g_dbus_connection_register_object(connection_.get(), path, &interface, &vtable, this, nullptr, &raw_error);
        // An id of 0 means failure, and GLib has then set the error.
        if (id == 0) {
            base::GErrorPtr error{raw_error};
            return base::Status::failure(std::string("cannot export the tray icon at ") + path + ": " + error->message);
        }
        // Recorded for the destructor, which unregisters each id.
        registrations_.push_back(id);
        return base::Status::success();
    }

    static StatusNotifierIcon& self(gpointer data) { return *static_cast<StatusNotifierIcon*>(data); }

    // Owning the name and seeing the watcher can happen in either order. Both callbacks set their
    // flag and then try to register, so the later one succeeds.
    static void on_name_acquired(GDBusConnection*, const char*, gpointer data) {
        self(data).name_owned_ = true;
        self(data).register_with_watcher();
    }

    static void on_name_lost(GDBusConnection*, const char* name, gpointer data) {
        // Keeps a watcher that appears later from being given a name the icon does not hold.
        self(data).name_owned_ = false;
        base::logging::warn(log_target, std::string("cannot own the bus name ") + name + ": the tray icon is not shown");
    }

    static void on_watcher_appeared(GDBusConnection*, const char*, const char*, gpointer data) {
        self(data).watcher_present_ = true;
        self(data).register_with_watcher();
    }

    static void on_watcher_vanished(GDBusConnection*, const char*, gpointer data) {
        // Without this, gaining the name while no watcher is running would send a registration to
        // nobody.
        self(data).watcher_present_ = false;
    }

    void register_with_watcher() {
        // Registration needs both: the watcher gets just the bus name, and a host must be able to
        // reach the item through it.
        if (!name_owned_ || !watcher_present_) return;
        // Asynchronous, so a slow watcher does not block the main thread; -1 selects GDBus's
        // default timeout.
        g_dbus_connection_call(connection_.get(), watcher_name, watcher_path, watcher_name,
                               "RegisterStatusNotifierItem", g_variant_new("(s)", bus_name_.c_str()), nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(), on_registered, nullptr);
    }

    // Receives no user data on purpose, since it may run after the icon has been destroyed.
    static void on_registered(GObject* connection, GAsyncResult* result, gpointer) {
        GError* raw_error = nullptr;
        VariantPtr reply{g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &raw_error)};
        base::GErrorPtr error{raw_error};
        // Cancellation comes from the icon's own destructor and is no refusal, so it is not
        // logged.
        if (error && !g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            base::logging::warn(log_target, std::string("the tray host refused the icon: ") + error->message);
        }
    }

    // The caller gets its answer before the handler runs: a handler may end the process.
    void answer_then(GDBusMethodInvocation* invocation, GVariant* reply, const std::function<void()>& deliver) {
        // A null reply stands for a method without results. The invocation is used up here, and
        // arguments borrowed from it must not be read afterwards.
        g_dbus_method_invocation_return_value(invocation, reply);
        // Sending is normally left to GDBus's worker thread; waiting for the flush gets the answer
        // out before the handler starts.
        g_dbus_connection_flush_sync(connection_.get(), nullptr, nullptr);
        deliver();
    }

    void click(MouseButton button) {
        if (!options_.on_tray_icon_event) return;
        // The host reports a finished click as one call, so the press and the release are both
        // made up here, in that order.
        options_.on_tray_icon_event(*this, {TrayIconEventKind::Click, button, MouseButtonState::Down});
        options_.on_tray_icon_event(*this, {TrayIconEventKind::Click, button, MouseButtonState::Up});
    }

    void choose(gint32 menu_id) {
        // Expects the id of an existing item and does not check it; the callers pass only ids that
        // clickable has accepted.
        if (options_.on_menu_event) options_.on_menu_event(MenuEvent{item(menu_id)->id});
    }

    static void on_item_method(GDBusConnection*, const char*, const char*, const char*, const char* method,
                               GVariant*, GDBusMethodInvocation* invocation, gpointer data) {
        auto& icon = self(data);
        const std::string_view name = method;
        std::optional<MouseButton> button;
        if (name == "Activate") button = MouseButton::Left;
        if (name == "SecondaryActivate") button = MouseButton::Middle;
        if (name == "ContextMenu") button = MouseButton::Right;
        // Of the declared methods only Scroll is left without a button; it is answered and
        // otherwise ignored.
        if (!button) {
            g_dbus_method_invocation_return_value(invocation, nullptr);  // Scroll
            return;
        }
        // The lambda runs inside answer_then, before this handler returns, so the captured
        // reference stays valid.
        icon.answer_then(invocation, nullptr, [&icon, button] { icon.click(*button); });
    }

    static GVariant* on_item_property(GDBusConnection*, const char*, const char*, const char*, const char* property,
                                      GError** error, gpointer data) {
        const auto& icon = self(data);
        const auto& options = icon.options_;
        const std::string_view name = property;
        if (name == "Category") return g_variant_new_string("ApplicationStatus");
        if (name == "Id") return g_variant_new_string(options.id.c_str());
        // The tooltip text doubles as the title, as the options hold no separate one.
        if (name == "Title") return g_variant_new_string(options.tooltip.c_str());
        if (name == "Status") return g_variant_new_string("Active");
        if (name == "WindowId") return g_variant_new_int32(0);
        // GDBus releases the value it is given, so the kept variant is handed out with an
        // additional reference.
        if (name == "IconPixmap") return g_variant_ref(icon.pixmaps_.get());
        if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return g_variant_ref(icon.no_pixmaps_.get());
        if (name == "ToolTip") {
            // The fields are icon name, icon pixmaps, title and body; the text goes into the
            // title. The kept pixmaps variant is not floating, so g_variant_new adds its own
            // reference.
            return g_variant_new("(s@a(iiay)ss)", "", icon.no_pixmaps_.get(), options.tooltip.c_str(), "");
        }
        // True tells the host to open the menu on a left click in preference to calling Activate.
        if (name == "ItemIsMenu") return g_variant_new_boolean(options.menu_on_left_click);
        if (name == "Menu") return g_variant_new_object_path(menu_path);
        if (name == "IconName" || name == "OverlayIconName" || name == "AttentionIconName" ||
            name == "AttentionMovieName" || name == "IconThemePath") {
            return g_variant_new_string("");
        }
        // The cases above cover each property declared in the XML, so this is reached only when
        // one is added there without a case here.
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
        return nullptr;
    }

    // Menu ids: 0 is the root, item i of the menu is i + 1.
    const MenuItem* item(gint32 id) const {
        // With three items the ids 1 to 3 are valid, while 0 and 4 give nullptr. Testing for less
        // than 1 first keeps a negative id from turning into a huge unsigned number.
        if (id < 1 || static_cast<std::size_t>(id) > options_.menu.items.size()) return nullptr;
        return &options_.menu.items[static_cast<std::size_t>(id) - 1];
    }

    // Wider than item(): the root is a valid target for requests although it has no MenuItem.
    bool known(gint32 id) const { return id == 0 || item(id) != nullptr; }

    // Returns a floating dictionary for the caller to sink or pass on. An unknown id gives an
    // empty one, which get_property turns into its error.
    GVariant* properties(gint32 id, const PropertyFilter& filter) const {
        GVariantBuilder dict;
        g_variant_builder_init(&dict, G_VARIANT_TYPE_VARDICT);
        const auto add = [&dict, &filter](const char* name, GVariant* value) {
            if (filter.wants(name)) {
                g_variant_builder_add(&dict, "{sv}", name, value);
            } else {
                // A value the filter rejects is still floating and owned by nobody, so it is sunk
                // and released to avoid a leak.
                g_variant_unref(g_variant_ref_sink(value));
            }
        };
        if (id == 0) {
            // Marks the root as having children; without it a host would treat the root as a plain
            // entry.
            add("children-display", g_variant_new_string("submenu"));
        } else if (const MenuItem* entry = item(id)) {
            add("label", g_variant_new_string(menu_label(entry->text).c_str()));
            add("enabled", g_variant_new_boolean(entry->enabled));
            add("visible", g_variant_new_boolean(TRUE));
        }
        return g_variant_builder_end(&dict);
    }

    // The menu is flat, so just the root has children and the recursion goes one level down. A
    // depth of 0 gives the node alone; the protocol's -1 for no limit also passes the test. With
    // two items, id 0 and depth -1 give the root with children 1 and 2.
    GVariant* layout(gint32 id, gint32 depth, const PropertyFilter& filter) const {
        GVariantBuilder children;
        g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
        if (id == 0 && depth != 0) {
            for (gint32 child = 1; item(child) != nullptr; ++child) {
                g_variant_builder_add(&children, "v", layout(child, depth - 1, filter));
            }
        }
        // Passing the builder's address ends it and takes over its content; the @ does the same
        // for the finished dictionary.
        return g_variant_new("(i@a{sv}av)", id, properties(id, filter), &children);
    }

    void get_layout(GDBusMethodInvocation* invocation, GVariant* parameters) const {
        gint32 parent = 0;
        gint32 depth = 0;
        GVariant* names = nullptr;
        g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
        // The filter copies the names, so the variant can be released on the next line, ahead of
        // both ways out.
        const PropertyFilter filter{names};
        g_variant_unref(names);
        if (!known(parent)) {
            return_invalid_id(invocation, parent);
            return;
        }
        // The revision can stay at 1 because the menu does not change once the icon has been made.
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(u@(ia{sv}av))", 1u, layout(parent, depth, filter)));
    }

    void get_group_properties(GDBusMethodInvocation* invocation, GVariant* parameters) const {
        GVariant* ids = nullptr;
        GVariant* names = nullptr;
        g_variant_get(parameters, "(@ai@as)", &ids, &names);
        const PropertyFilter filter{names};
        GVariantBuilder found;
        g_variant_builder_init(&found, G_VARIANT_TYPE("a(ia{sv})"));
        gsize count = 0;
        // Borrowed from ids, which therefore is released only after the loop.
        const auto* wanted = static_cast<const gint32*>(g_variant_get_fixed_array(ids, &count, sizeof(gint32)));
        for (gsize i = 0; i < count; ++i) {
            // Unknown ids are left out of the answer and do not fail the whole request.
            if (known(wanted[i])) {
                g_variant_builder_add(&found, "(i@a{sv})", wanted[i], properties(wanted[i], filter));
            }
        }
        g_variant_unref(ids);
        g_variant_unref(names);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &found));
    }

    void get_property(GDBusMethodInvocation* invocation, GVariant* parameters) const {
        gint32 id = 0;
        const char* property = nullptr;
        g_variant_get(parameters, "(i&s)", &id, &property);
        // Builds the full, unfiltered dictionary and looks the name up in it, so an unknown item
        // and an unknown property end in the same error.
        const VariantPtr all{g_variant_ref_sink(properties(id, PropertyFilter{}))};
        const VariantPtr value{g_variant_lookup_value(all.get(), property, nullptr)};
        if (!value) {
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                                  "menu item %d has no property %s", id, property);
            return;
        }
        // The lookup has unpacked the value from its variant, while the method's result has type
        // v, so it is wrapped again.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@v)", g_variant_new_variant(value.get())));
    }

    // Hosts also report events such as hovering or opening, which are accepted without effect. A
    // disabled item is refused here even if the host sends a click for it.
    bool clickable(gint32 id, std::string_view event) const {
        return event == "clicked" && item(id) != nullptr && item(id)->enabled;
    }

    void on_event(GDBusMethodInvocation* invocation, GVariant* parameters) {
        gint32 id = 0;
        const char* event = nullptr;
        // The two nulls skip the event's data and timestamp.
        g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
        if (!known(id)) {
            return_invalid_id(invocation, id);
            return;
        }
        // Decided before the answer is sent, because the event text is borrowed from the
        // parameters, which belong to the invocation.
        const bool clicked = clickable(id, event);
        answer_then(invocation, nullptr, [this, clicked, id] {
            if (clicked) choose(id);
        });
    }

    // Unknown ids are collected for the reply and the valid clicks are delivered after it, in the
    // order sent. With two menu items, clicks on 1, 5 and 2 return the error list 5 and then
    // choose 1 and 2.
    void on_event_group(GDBusMethodInvocation* invocation, GVariant* parameters) {
        GVariantBuilder errors;
        g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
        std::vector<gint32> clicked;
        GVariantIter* events = nullptr;
        g_variant_get(parameters, "(a(isvu))", &events);
        gint32 id = 0;
        const char* event = nullptr;
        while (g_variant_iter_next(events, "(i&svu)", &id, &event, nullptr, nullptr)) {
            if (!known(id)) {
                g_variant_builder_add(&errors, "i", id);
            } else if (clickable(id, event)) {
                clicked.push_back(id);
            }
        }
        g_variant_iter_free(events);
        // The lambda has its own copy of the ids and needs nothing from the invocation that has
        // just been answered.
        answer_then(invocation, g_variant_new("(ai)", &errors), [this, clicked] {
            for (gint32 chosen : clicked) choose(chosen);
        });
    }

    static void on_menu_method(GDBusConnection*, const char*, const char*, const char*, const char* method,
                               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto& icon = self(data);
        const std::string_view name = method;
        if (name == "GetLayout") {
            icon.get_layout(invocation, parameters);
        } else if (name == "GetGroupProperties") {
            icon.get_group_properties(invocation, parameters);
        } else if (name == "GetProperty") {
            icon.get_property(invocation, parameters);
        } else if (name == "Event") {
            icon.on_event(invocation, parameters);
        } else if (name == "EventGroup") {
            icon.on_event_group(invocation, parameters);
        } else if (name == "AboutToShow") {
            // The menu is fixed, so a host never has to fetch the layout again before showing it.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
        } else {  // AboutToShowGroup
            // A null builder stands for an empty array: no menu needs an update and no id is
            // reported as wrong.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(aiai)", nullptr, nullptr));
        }
    }

    static GVariant* on_menu_property(GDBusConnection*, const char*, const char*, const char*, const char* property,
                                      GError** error, gpointer) {
        const std::string_view name = property;
        if (name == "Version") return g_variant_new_uint32(3);
        if (name == "TextDirection") return g_variant_new_string("ltr");
        if (name == "Status") return g_variant_new_string("normal");
        if (name == "IconThemePath") return g_variant_new_strv(nullptr, 0);
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
        return nullptr;
    }

    TrayIconOptions options_;
    std::string bus_name_;
    VariantPtr pixmaps_;
    VariantPtr no_pixmaps_;
    // Null until publish; the destructor uses it only for ids in registrations_, which cannot
    // exist without it.
    base::GObjectPtr<GDBusConnection> connection_;
    base::GObjectPtr<GCancellable> cancellable_{g_cancellable_new()};
    std::vector<guint> registrations_;
    // Here and in watch_id_, 0 means that nothing has been requested yet; GLib never hands out 0
    // for either.
    guint owner_id_ = 0;
    guint watch_id_ = 0;
    bool name_owned_ = false;
    bool watcher_present_ = false;
};

// A connection of the icon's own, so that each icon can be exported at the item's usual path.
base::GObjectPtr<GDBusConnection> connect_session_bus(std::string& problem) {
    GError* raw_error = nullptr;
    base::GCharPtr address{g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error)};
    if (address) {
        // The address leads to a message bus and not to a single peer, so the flags ask for client
        // authentication and for the bus greeting that gives the connection its unique name.
        base::GObjectPtr<GDBusConnection> connection{g_dbus_connection_new_for_address_sync(
            address.get(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &raw_error)};
        if (connection) return connection;
    }
    // Whichever of the two steps failed has set the error, so it is not null here.
    base::GErrorPtr error{raw_error};
    problem = error->message;
    return nullptr;
}

class StatusNotifierTray final : public Tray {
public:
    base::Status create_icon(TrayIconOptions options) override {
        if (auto status = check_tray_icon_options(options); !status.ok()) return status;
        // Shared by all trays of the process, so names stay distinct: process 4242 gets
        // org.kde.StatusNotifierItem-4242-1 for its first icon and -2 for the second.
        static std::atomic<unsigned> count{0};
        const std::string bus_name =
            "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++count);
        auto icon = std::make_unique<StatusNotifierIcon>(std::move(options), bus_name);
        std::string problem;
        auto connection = connect_session_bus(problem);
        if (!connection) {
            // A missing bus is logged and is not a failure: the icon is kept unpublished and the
            // caller gets success.
            base::logging::warn(log_target, "no session bus, the tray icon is not shown: " + problem);
        } else if (auto status = icon->publish(std::move(connection)); !status.ok()) {
            // The icon is destroyed on this return, which withdraws anything it had already
            // exported.
            return status;
        }
        icons_.push_back(std::move(icon));
        return base::Status::success();
    }

private:
    // Held by pointer so that an icon keeps its address when the vector grows, since GDBus has
    // that address as callback data. Destroying the tray takes its icons off the bus.
    std::vector<std::unique_ptr<StatusNotifierIcon>> icons_;
};

}  // namespace

std::unique_ptr<Tray> make_status_notifier_tray() { return std::make_unique<StatusNotifierTray>(); }

}  // namespace platform
