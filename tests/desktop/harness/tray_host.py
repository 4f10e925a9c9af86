#!/usr/bin/python3
"""A tray host for tests, on the session bus of DBUS_SESSION_BUS_ADDRESS.

  tray_host.py watch              be the StatusNotifierWatcher: print "ready" once the name is
                                  owned, then one JSON line per registered item:
                                  {"sender": caller's unique name, "service": what it registered}
  tray_host.py item SERVICE       print the item's tooltip title, ItemIsMenu, Menu path, pixmap
                                  sizes and the process id behind it, as JSON
  tray_host.py menu SERVICE       print the menu's items [{"id", "label", "enabled"}] as JSON
  tray_host.py click SERVICE ID   click a menu item, as a panel does
  tray_host.py activate SERVICE   a left click on the icon
  tray_host.py context-menu SERVICE   a right click on the icon
"""

import json
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg name="service" type="s"/></signal>
  </interface>
</node>
"""


def report(value):
    print(value if isinstance(value, str) else json.dumps(value), flush=True)


def watch():
    items = []
    loop = GLib.MainLoop()

    def on_method(connection, sender, _path, _interface, method, parameters, invocation):
        if method == "RegisterStatusNotifierItem":
            (service,) = parameters.unpack()
            items.append(service)
            report({"sender": sender, "service": service})
            connection.emit_signal(None, WATCHER_PATH, WATCHER, "StatusNotifierItemRegistered",
                                   GLib.Variant("(s)", (service,)))
        invocation.return_value(None)

    def on_property(_connection, _sender, _path, _interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        return GLib.Variant("i", 0)

    def on_bus(connection, _name):
        info = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
        connection.register_object(WATCHER_PATH, info.interfaces[0], on_method, on_property, None)

    def on_lost(_connection, _name):
        report("name taken")
        loop.quit()

    Gio.bus_own_name(Gio.BusType.SESSION, WATCHER, Gio.BusNameOwnerFlags.DO_NOT_QUEUE, on_bus,
                     lambda _connection, _name: report("ready"), on_lost)
    loop.run()
    return 1


def call(service, path, interface, method, args=None, signature=None):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    parameters = GLib.Variant(signature, args) if signature else None
    return bus.call_sync(service, path, interface, method, parameters, None, Gio.DBusCallFlags.NONE, 5000,
                         None).unpack()


def item(service):
    def get(name):
        return call(service, ITEM_PATH, "org.freedesktop.DBus.Properties", "Get", (ITEM, name), "(ss)")[0]

    owner = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                 "GetConnectionUnixProcessID", (service,), "(s)")[0]
    report({
        "tooltip": get("ToolTip")[2],
        "itemIsMenu": get("ItemIsMenu"),
        "menu": get("Menu"),
        "pixmaps": [[width, height, len(data)] for width, height, data in get("IconPixmap")],
        "pid": owner,
    })


def menu(service):
    _revision, (_root, _properties, children) = call(service, menu_path(service), MENU, "GetLayout",
                                                     (0, -1, []), "(iias)")
    report([{"id": child_id, "label": properties.get("label"), "enabled": properties.get("enabled", True)}
            for child_id, properties, _children in children])


def menu_path(service):
    return call(service, ITEM_PATH, "org.freedesktop.DBus.Properties", "Get", (ITEM, "Menu"), "(ss)")[0]


def click(service, item_id):
    call(service, menu_path(service), MENU, "Event", (int(item_id), "clicked", GLib.Variant("i", 0), 0), "(isvu)")


def main(command, *args):
    if command == "watch":
        return watch()
    actions = {
        "item": item,
        "menu": menu,
        "click": click,
        "activate": lambda service: call(service, ITEM_PATH, ITEM, "Activate", (0, 0), "(ii)"),
        "context-menu": lambda service: call(service, ITEM_PATH, ITEM, "ContextMenu", (0, 0), "(ii)"),
    }
    actions[command](*args)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
