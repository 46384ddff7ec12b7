"""Helpers of the tools and runner end-to-end tests: a demo page, icon files, AT-SPI look-ups and the window
messages between the two programs (datagrams in <runtime>/nimbo-windows/, see the platform layer)."""
import os
import socket
import struct
import time

import harness

MSG_CLOSE = 0x0010
MSG_REFRESH_TOOLS = 10925
MSG_QUERY_PAGE = 0x8000 + 1

# The page's title follows what is typed into it, so a test can read from outside which keys reached the page.
DEMO_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>记事本</title></head>
<body><textarea id="t" autofocus style="width:90%;height:300px" oninput="document.title='['+this.value.split('\\n').join('|')+']'"
onkeydown="if(event.key==='Tab'){event.preventDefault();this.value+='<tab>';this.oninput();}"></textarea>
</body></html>"""


def demo_app_url(session, own_page=False):
    """The notepad demo application: the portal's own when it has one (and own_page is false), else a page
    served for the test."""
    if not own_page and session.portal and os.path.isfile(os.path.join(harness.SOURCE_DIR, "resources", "portal", "apps",
                                                      "notepad", "index.html")):
        return session.portal.url + "apps/notepad/index.html"
    root = os.path.join(session.root, "portal")
    os.makedirs(os.path.join(root, "apps", "notepad"), exist_ok=True)
    with open(os.path.join(root, "apps", "notepad", "index.html"), "w", encoding="utf-8") as f:
        f.write(DEMO_PAGE)
    server = harness.PortalServer(root)
    session.procs.append(_ServerStopper(server))
    return server.url + "apps/notepad/index.html"


class _ServerStopper:
    """Lets the session's close() stop a server like a process."""

    def __init__(self, server):
        self.server = server
        self.stopped = False

    def poll(self):
        return 0 if self.stopped else None

    def send_signal(self, _sig):
        self.server.close()
        self.stopped = True

    def wait(self, timeout=None):
        return 0

    def kill(self):
        pass


def write_bmp(path, colour=(0, 0, 255)):
    """A 48 x 48 24-bit BMP: magenta with a coloured square in the middle."""
    width = height = 48
    row = bytearray()
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            inside = 16 <= x < 32 and 16 <= y < 32
            r, g, b = colour if inside else (255, 0, 255)
            row += bytes((b, g, r))
        rows.append(bytes(row))
    pixels = b"".join(reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def bus_folder(session):
    return os.path.join(session.env["XDG_RUNTIME_DIR"], "nimbo-windows")


def post_window_message(session, title, message):
    """Posts message to every window endpoint titled title; returns how many took it."""
    folder = bus_folder(session)
    prefix = title.encode("utf-8").hex() + "-"
    frame = b"NB\x01\x00" + struct.pack("<i", message)
    sent = 0
    with socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM) as s:
        for name in os.listdir(folder) if os.path.isdir(folder) else []:
            if name.startswith(prefix):
                try:
                    s.sendto(frame, os.path.join(folder, name))
                    sent += 1
                except OSError:
                    pass
    return sent


def query_page(session, title, timeout=5.0):
    """Asks the first window titled title for its page: (page title, address), or None."""
    folder = bus_folder(session)
    prefix = title.encode("utf-8").hex() + "-"
    names = [n for n in os.listdir(folder) if n.startswith(prefix)] if os.path.isdir(folder) else []
    if not names:
        return None
    with socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM) as s:
        s.bind("")  # an unnamed reply address (Linux autobind)
        s.settimeout(timeout)
        s.sendto(b"NB\x02\x00" + struct.pack("<i", MSG_QUERY_PAGE), os.path.join(folder, names[0]))
        try:
            while True:
                data = s.recv(65536)
                if data[:3] == b"NB\x03" and struct.unpack("<i", data[4:8])[0] == MSG_QUERY_PAGE:
                    text = data[8:].decode("utf-8")
                    page_title, _, url = text.partition("\n")
                    return page_title, url
        except socket.timeout:
            return None


class FakeEndpoint:
    """A window endpoint of our own, standing in for the main window the runner notifies."""

    def __init__(self, session, title):
        folder = bus_folder(session)
        os.makedirs(folder, mode=0o700, exist_ok=True)
        self.path = os.path.join(folder, "%s-%d-0" % (title.encode("utf-8").hex(), os.getpid()))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.sock.bind(self.path)
        self.sock.settimeout(0.1)

    def messages(self, timeout):
        """The message numbers received within timeout seconds."""
        got = []
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                data = self.sock.recv(65536)
            except socket.timeout:
                if got:
                    break
                continue
            if len(data) >= 8 and data[:2] == b"NB":
                got.append(struct.unpack("<i", data[4:8])[0])
        return got

    def close(self):
        self.sock.close()
        try:
            os.unlink(self.path)
        except FileNotFoundError:
            pass


def atspi():
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        harness.skip("python3-pyatspi is not installed")
    import pyatspi
    return pyatspi


def find_accessible(app_name, role_name, name, timeout=20.0):
    """The first accessible of the given role and name in the application app_name (AT-SPI)."""
    pyatspi = atspi()
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is None or app.name != app_name:
                    continue
                found = pyatspi.findDescendant(
                    app, lambda a: a is not None and a.name == name and a.getRoleName() == role_name)
                if found is not None:
                    return found
        except Exception:  # the bus or the application is still coming up
            pass
        time.sleep(0.3)
    raise AssertionError("no %s %r in %s via AT-SPI; %s" % (role_name, name, app_name, _seen(app_name, role_name)))


def _seen(app_name, role_name):
    """What the bus offers instead, to tell a missing object from a missing application."""
    pyatspi = atspi()
    try:
        apps = [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]
        names = []
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == app_name:
                pyatspi.findAllDescendants(
                    app, lambda a: a is not None and a.getRoleName() == role_name and names.append(a.name))
        return "applications %r, %s names %r" % (apps, role_name, names)
    except Exception as e:  # noqa: BLE001 - a diagnostic only
        return "the bus could not be read: %s" % e


def press(accessible):
    """The assistive technology's press: the first action of the object."""
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "Press"):
            return action.doAction(i)
    return action.doAction(0)


def is_enabled(accessible):
    pyatspi = atspi()
    return accessible.getState().contains(pyatspi.STATE_ENABLED)



def process_tree(pid):
    """pid and all its descendants (from /proc)."""
    children = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % entry) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo.extend(children.get(p, []))
    return tree


def alive(pids):
    """The processes still running; a zombie waiting for its parent to reap it has ended."""
    def running(p):
        try:
            with open("/proc/%d/stat" % p) as f:
                return f.read().rsplit(")", 1)[1].split()[0] != "Z"
        except (OSError, IndexError):
            return False
    return [p for p in pids if running(p)]
