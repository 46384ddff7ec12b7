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


def settle(seconds):
    """Time for a window's first paint and a page's first load on a loaded machine."""
    time.sleep(seconds)
