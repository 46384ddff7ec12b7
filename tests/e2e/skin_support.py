"""Shared steps of the skin end-to-end tests: the top-level windows of our programs on the X screen."""
import time

import harness
import test_dialogs_support as support


class OurWindows:
    """The visible top-level windows of the programs started so far (by process id)."""

    def __init__(self, session):
        self.s = session
        self.pids = []

    def windows(self):
        found = set()
        for pid in self.pids:
            out = self.s.xdotool("search", "--onlyvisible", "--pid", str(pid))
            found.update(w for w in out.split() if w)
        return found

    def wait_new_window(self, before, what, timeout=30):
        return harness.wait_until(lambda: sorted(self.windows() - before), timeout=timeout,
                                  what="a new window for " + what)[0]

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen, in screen pixels."""
        out = self.s.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def close(self, window, what):
        """Escape on the window, as a user closes a dialog from the keyboard; where a web page holds the
        keyboard, the dialog's close button."""
        self.s.xdotool("windowactivate", "--sync", window)
        self.s.xdotool("key", "--clearmodifiers", "Escape")
        try:
            harness.wait_until(lambda: window not in self.windows(), timeout=5, what=what + " closing")
        except AssertionError:
            press_in_window(self.s.xdotool("getwindowname", window), "关闭")
            harness.wait_until(lambda: window not in self.windows(), timeout=15, what=what + " closing")

    def open_from_menu(self, names, what):
        before = self.windows()
        support.run_menu_command(self.s, names)
        return self.wait_new_window(before, what)

    def open_by_button(self, name, what):
        before = self.windows()
        support.press_button(name, timeout=20)
        return self.wait_new_window(before, what)


def press_in_window(title, button):
    """Presses the button of this name inside the window of this title (other windows may have one too)."""
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for top in app:
            if top is None or top.name != title:
                continue
            node = pyatspi.findDescendant(
                top, lambda n: n is not None and n.name == button and n.getRoleName() in ("push button", "button"))
            if node is not None:
                support.press(node)
                return
    raise AssertionError("no button %r in the window %r" % (button, title))


def web_pages(wanted=False, timeout=15):
    """The web pages on screen, as (window title, window size, (x, y, width, height)) with the place
    relative to the window, all in the programs' units: the portal's own content, whose colours are the page author's and not
    our skin's. A page is its view's area where the view is showing (a hidden tab's page keeps its old
    place). Places are taken relative to the window because the global ones assistive technology reports
    can lag behind the window system's. wanted: a page is on screen, so wait until one is reported."""
    import pyatspi

    def showing(node):
        try:
            return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return False

    def extents(node):
        return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def collect():
        found = []

        def visit(node, depth, top, origin):  # top: the window's (title, size)
            if node is None or depth > 30:
                return
            try:
                if node.getRoleName() == "document web":
                    # The page's own node may not answer for its place: its view, the parent, does.
                    view = node.parent
                    if showing(view):
                        box = extents(view)
                        if box.width > 0 and box.height > 0:
                            found.append((*top, (box.x - origin[0], box.y - origin[1], box.width, box.height)))
                    return  # nothing of ours lies inside a page
                for i in range(node.childCount):
                    visit(node.getChildAtIndex(i), depth + 1, top, origin)
            except Exception:  # a node that went away while we looked
                return

        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name not in ("DesktopNimbo", "Webkiosk"):
                continue
            for window in app:
                if showing(window):
                    box = extents(window)
                    visit(window, 0, (window.name, (box.width, box.height)), (box.x, box.y))
        return found

    deadline = time.time() + timeout
    pages = collect()
    while wanted and not pages and time.time() < deadline:
        time.sleep(0.5)
        pages = collect()
    if wanted and not pages:
        raise AssertionError("assistive technology reports no web page on screen")
    return pages


def settle(seconds):
    """Time for a window's first paint and a page's first load on a loaded machine."""
    time.sleep(seconds)
