"""Shared steps of the dialog end-to-end tests: the running DesktopNimbo driven through AT-SPI.

Menu commands and buttons are pressed by their accessible names, the way assistive technology uses them, so
the tests also prove that each command works without a mouse click on it.
"""
import os
import time

import harness


def need_shell():
    """The dialogs are opened from the floating window and the tray; without them there is nothing to drive."""
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        harness.skip("python3-pyatspi is not installed")


def write_file(path, lines):
    """GBK text with CR LF, as the programs keep their ini files."""
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


def search_db(session):
    return os.path.join(session.app, "Search.db")


def write_search_db(session, count=3, selected=2):
    lines = ["[Search]", "Count=%d" % count, "IsSelect=%d" % selected]
    for i in range(count):
        lines += ["title%d=引擎%d" % (i, i), "url%d=http://127.0.0.1:9/s%d?q=" % (i, i)]
    write_file(search_db(session), lines)


def _nodes(predicate):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for app in desktop:
        if app is None:
            continue
        try:
            found += pyatspi.findAllDescendants(app, lambda n: n is not None and predicate(n))
        except Exception:  # an application that went away while we looked
            continue
    return found


def _showing(node):
    import pyatspi
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(name, roles=None, timeout=10.0, showing=True):
    """The first accessible object with this name (and one of these role names), waiting for it."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        for node in _nodes(lambda n: n.name == name and (roles is None or n.getRoleName() in roles)):
            if not showing or _showing(node):
                return node
        time.sleep(0.2)
    return None


def press(node):
    """Runs the object's press action, the way a screen reader activates it."""
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "activate", "toggle"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise AssertionError("%r offers no press action (%s)" % (node.name, names))


def press_button(name, timeout=10.0):
    node = find(name, ("push button", "button"), timeout)
    if node is None:
        raise AssertionError("no button %r" % name)
    press(node)


def _center(node):
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def run_menu_command(session, names, timeout=20.0):
    """Presses the first menu item called one of names: from a menu already open, else from the floating
    window's context menu, else from the tray icon's menu."""
    menu_roles = ("menu item", "check menu item", "radio menu item")
    for name in names:
        if name in harness.TRAY_ITEMS:
            session.tray_command(name)
            return

    def item():
        for name in names:
            node = find(name, menu_roles, timeout=0.5)
            if node is not None:
                return node
        return None

    deadline = time.time() + timeout
    while time.time() < deadline:
        node = item()
        if node is None:
            # The floating window: the program's small always-on-top frame.
            frames = [f for f in _nodes(lambda n: n.getRoleName() in ("frame", "window"))
                      if _showing(f) and f.getApplication() is not None
                      and "DesktopNimbo" in (f.getApplication().name or "")]
            for frame in frames:
                x, y = _center(frame)
                session.xdotool("mousemove", str(x), str(y), "click", "3")
                node = item()
                if node is not None:
                    break
                session.xdotool("key", "Escape")
        if node is None:
            session.open_tray_menu()
            node = item()
        if node is not None:
            press(node)
            return
        time.sleep(0.5)
    raise AssertionError("no menu item %s" % " / ".join(names))


def answer_notice(text_part=None, timeout=10.0):
    """Confirms the notice box ("提示") with its OK button; returns its text."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        for box in _nodes(lambda n: n.getRoleName() in ("alert", "dialog") and n.name == "提示"):
            if not _showing(box):
                continue
            import pyatspi
            labels = pyatspi.findAllDescendants(box, lambda n: n is not None and n.getRoleName() == "label")
            text = " ".join(l.name for l in labels)
            if text_part and text_part not in text:
                continue
            ok = pyatspi.findDescendant(box, lambda n: n is not None and n.getRoleName() == "push button")
            press(ok)
            return text
        time.sleep(0.2)
    raise AssertionError("no notice box%s" % (" saying %r" % text_part if text_part else ""))


def start_desktop(session, timeout=30):
    """Starts DesktopNimbo and waits until it shows up for assistive technology."""
    session.start("DesktopNimbo")
    deadline = time.time() + timeout
    while time.time() < deadline:
        if any("DesktopNimbo" in (a.name or "") for a in _apps()):
            return
        time.sleep(0.3)
    raise AssertionError("DesktopNimbo did not appear on the accessibility bus")


def _apps():
    import pyatspi
    return [a for a in pyatspi.Registry.getDesktop(0) if a is not None]
