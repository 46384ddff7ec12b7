"""What the browser end-to-end tests share: pages with Chinese titles on a loopback server, a real browser
with a fresh profile, and the floating window's quick add driven as a user does: the pointer rests on the
page, moves to "收藏网址" and clicks it; the dialog's fields are read through the accessibility bus."""
import atexit
import os
import shutil
import subprocess
import tempfile
import time

import harness
from real_browsers import move_pointer  # noqa: F401  (the tests move the pointer through here too)


def _start_accessibility_bus():
    """Starts the accessibility bus before the first client needs it: a client that starts it itself may
    give up before the bus answers on a busy machine. Its socket goes to a runtime folder of this test's
    own: by default every session of the user shares one path, and a test running beside ours would take it."""
    runtime = tempfile.mkdtemp(prefix="nimbo-a11y-")
    atexit.register(shutil.rmtree, runtime, True)
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus.UpdateActivationEnvironment",
                    "dict:string:string:XDG_RUNTIME_DIR," + runtime], check=True, capture_output=True, timeout=30)
    for _ in range(20):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=30)
        if r.returncode == 0 and "unix:" in r.stdout:
            return
        time.sleep(0.5)
    raise AssertionError("the accessibility bus did not start: %s" % r.stderr)


_start_accessibility_bus()
import pyatspi  # noqa: E402

FIRST_TITLE = "第一页 测试"
SECOND_TITLE = "第二页 测试"
DIALOG = "Nimbo桌面-添加网址到收藏夹"


def write_pages(folder):
    os.makedirs(folder, exist_ok=True)
    for name, title in (("first.html", FIRST_TITLE), ("second.html", SECOND_TITLE),
                        ("second-copy.html", SECOND_TITLE)):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write('<!doctype html><html><head><meta charset="utf-8"><title>%s</title></head>'
                    '<body style="background:#eef"><h1>%s</h1></body></html>' % (title, title))


def enable_accessibility(session):
    """Switches the desktop's accessibility on, as a desktop with an assistive technology does: browsers
    look at it when they start."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], env=session.env, check=True, capture_output=True, timeout=20)


def geometry(session, window):
    out = session.xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def browser_window(session, title_part, timeout=60):
    """The visible window whose title holds title_part (the page's title once the page has loaded), and when
    it was found."""
    def found():
        out = session.xdotool("search", "--onlyvisible", "--name", title_part)
        return [w for w in out.split() if w]
    window = harness.wait_until(found, timeout=timeout, what="a browser window titled %r" % title_part)[0]
    return window, time.time()


def rest_on_page(session, window):
    """The pointer goes to the middle of the page and stays there a moment, as a reader's does."""
    x, y, width, height = geometry(session, window)
    move_pointer(session, x + width // 2, y + height * 2 // 3)
    time.sleep(1.0)


def floating_window(session):
    return session.wait_window("FrmShow-DeskNimbo", timeout=30)[0]


def press_quick_add(session):
    """Moves the pointer onto "收藏网址" (24 x 24 at 63,9 of the floating window) and clicks it."""
    x, y, _, _ = geometry(session, floating_window(session))
    move_pointer(session, x + 75, y + 21)
    time.sleep(0.3)
    session.xdotool("click", "1", check=True)


def app_node(timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "DesktopNimbo":
                return app
        time.sleep(0.2)
    raise AssertionError("DesktopNimbo is not on the accessibility bus")


def find(node, name, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if node.name == name:
            return node
        for child in node:
            hit = find(child, name, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except Exception:
        return None


def quick_add_offers(session, title, url, timeout=40, since=None):
    """Opens the quick add and waits until its fields show title and url (an address may arrive while the
    dialog is open); then closes it without saving. Fails with what the fields showed. since: when the page
    appeared, to report how long the address took."""
    press_quick_add(session)
    app = app_node()
    dialog = harness.wait_until(lambda: next((w for w in app if w is not None and w.name == DIALOG), None),
                                timeout=20, what="the quick-add dialog")
    name_field = harness.wait_until(lambda: find(dialog, "网站名称"), timeout=10, what="the name field")
    url_field = harness.wait_until(lambda: find(dialog, "网站链接"), timeout=10, what="the address field")
    deadline = time.time() + timeout
    shown = None
    while time.time() < deadline:
        shown = (text_of(name_field), text_of(url_field))
        if shown == (title, url):
            if since is not None:
                print("%s offered %.1f s after the page appeared" % (url, time.time() - since))
            break
        time.sleep(0.2)
    cancel = find(dialog, "取消")
    cancel.queryAction().doAction(0)
    session.wait_no_window(DIALOG, timeout=15)
    if shown != (title, url):
        raise AssertionError("the quick add offered %r, expected %r" % (shown, (title, url)))


def another_window(session):
    """A window of a program that shows no web page, in the middle of the screen."""
    proc = session.background(["xmessage", "-center", "-name", "nimbo-other", "not a browser"])
    window = harness.wait_until(lambda: session.xdotool("search", "--onlyvisible", "--classname",
                                                        "nimbo-other"), timeout=20, what="the other window")
    return proc, window.split()[0]
