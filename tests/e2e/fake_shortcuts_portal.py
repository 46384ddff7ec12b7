"""A stand-in for the desktop's GlobalShortcuts portal on the session bus, for the end-to-end tests.

Prints "ready" once it owns the portal's name and "bound ID TRIGGER" for every shortcut bound; a line
"activate ID" on its input fires Activated for the shortcut of that id, "activate" alone for the last one bound.
"""
import sys

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SERVICE = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"


def sender_part(sender):
    return sender[1:].replace(".", "_")


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.last = None  # (session, id)
        self.sessions = {}  # id -> session

    def respond(self, request, results):
        message = dbus.lowlevel.SignalMessage(request, "org.freedesktop.portal.Request", "Response")
        message.append(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"), signature="ua{sv}")
        self.bus.send_message(message)
        return False

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == "version":
            return dbus.UInt32(1, variant_level=1)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        request = "%s/request/%s/%s" % (PATH, sender_part(sender), options["handle_token"])
        session = "%s/session/%s/%s" % (PATH, sender_part(sender), options["session_handle_token"])
        # After the method's reply, as a portal does.
        GLib.idle_add(self.respond, request, {"session_handle": dbus.String(session)})
        return dbus.ObjectPath(request)

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender):
        request = "%s/request/%s/%s" % (PATH, sender_part(sender), options["handle_token"])
        for shortcut_id, properties in shortcuts:
            print("bound %s %s" % (shortcut_id, properties.get("preferred_trigger", "")), flush=True)
            self.last = (str(session), str(shortcut_id))
            self.sessions[str(shortcut_id)] = str(session)
        GLib.idle_add(self.respond, request, {})
        return dbus.ObjectPath(request)

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session_handle, shortcut_id, timestamp, options):
        pass


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus)
    name = dbus.service.BusName(SERVICE, bus)  # noqa: F841 (held for the process's life)
    loop = GLib.MainLoop()

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        target = None
        if words[:1] == ["activate"] and len(words) == 2 and words[1] in portal.sessions:
            target = (portal.sessions[words[1]], words[1])
        elif words == ["activate"]:
            target = portal.last
        if target:
            session, shortcut_id = target
            portal.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(0), dbus.Dictionary({}, signature="sv"))
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
