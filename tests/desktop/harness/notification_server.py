#!/usr/bin/python3
"""A notification server for tests: org.freedesktop.Notifications on the session bus of
DBUS_SESSION_BUS_ADDRESS.

Prints {"ready": true} once it owns the name, then one JSON line per method call it answers
and per signal it emits. Reads JSON commands on standard input, one a line:
  {"invoke": ID, "action": KEY}       emits ActionInvoked, as a click on the notification does
  {"close": ID, "reason": N}          closes the notification and emits NotificationClosed
  {"delay_server_information": MS}    answers GetServerInformation that much later from now on
"""

import json
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACE = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>
"""

state = {"next_id": 1, "shown": set(), "server_information_delay": 0}


def report(record):
    print(json.dumps(record), flush=True)


def emit(connection, signal, signature, values):
    connection.emit_signal(None, PATH, NAME, signal, GLib.Variant(signature, values))
    report({"signal": signal, "args": list(values)})


def notify(args):
    app_name, replaces_id, _icon, summary, body, actions, hints, expire_timeout = args
    if replaces_id in state["shown"]:
        notification_id = replaces_id
    else:
        notification_id = state["next_id"]
        state["next_id"] += 1
    state["shown"].add(notification_id)
    report({"method": "Notify", "id": notification_id, "app_name": app_name, "replaces_id": replaces_id,
            "summary": summary, "body": body, "actions": actions, "hints": hints,
            "expire_timeout": expire_timeout})
    return GLib.Variant("(u)", (notification_id,))


def close(connection, notification_id, reason):
    if notification_id in state["shown"]:
        state["shown"].discard(notification_id)
        emit(connection, "NotificationClosed", "(uu)", (notification_id, reason))


def on_call(connection, _sender, _path, _interface, method, parameters, invocation):
    args = parameters.unpack()
    if method == "Notify":
        invocation.return_value(notify(args))
    elif method == "CloseNotification":
        report({"method": method, "id": args[0]})
        close(connection, args[0], 3)
        invocation.return_value(None)
    elif method == "GetCapabilities":
        report({"method": method})
        invocation.return_value(GLib.Variant("(as)", (["actions", "body", "body-markup"],)))
    elif method == "GetServerInformation":
        report({"method": method})
        answer = GLib.Variant("(ssss)", ("oxel-test-server", "oxel", "1.0", "1.2"))
        delay = state["server_information_delay"]
        if delay:
            GLib.timeout_add(delay, answer_later, invocation, answer)
        else:
            invocation.return_value(answer)


def answer_later(invocation, answer):
    invocation.return_value(answer)
    return GLib.SOURCE_REMOVE


def on_command(connection, line, loop):
    if not line:
        loop.quit()
        return
    command = json.loads(line)
    if "invoke" in command:
        emit(connection, "ActionInvoked", "(us)", (command["invoke"], command["action"]))
    elif "close" in command:
        close(connection, command["close"], command["reason"])
    elif "delay_server_information" in command:
        state["server_information_delay"] = command["delay_server_information"]


def main():
    loop = GLib.MainLoop()
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    connection.register_object(PATH, node.interfaces[0], on_call, None, None)

    def on_input(channel, _condition):
        on_command(connection, channel.readline(), loop)
        return True

    stdin = GLib.IOChannel.unix_new(sys.stdin.fileno())
    GLib.io_add_watch(stdin, GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN | GLib.IOCondition.HUP, on_input)
    Gio.bus_own_name_on_connection(connection, NAME, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: report({"ready": True}), lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
