"""Popups of a skinned dialog open at their control under a real window manager.

The settings dialog is frameless: openbox puts it into a frame window of its own and moves that frame when
the dialog is dragged by its title. Qt places a combo box's list and a button's menu from where it believes
the dialog lies, so a stale idea of the dialog's place shows as a popup away from its control. The dialog is
checked where it first appears and after a user dragged it by its title; the truth about where things lie
comes from the X server, the popups' places from the X server too.
"""
import sys
import time

import harness
import skin_support
import test_dialogs_support as support

DIALOG = "Nimbo桌面-基本设置"
TOLERANCE = 4  # pixels: the popups' own borders and shadows
OPENINGS = 3


def extents(node):
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def dialog_node():
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for top in app:
            if top is not None and top.name == DIALOG:
                return top
    raise AssertionError("no accessible window %r" % DIALOG)


def control(dialog, roles, name=None):
    import pyatspi
    node = pyatspi.findDescendant(dialog, lambda n: n is not None and n.getRoleName() in roles
                                  and (name is None or n.name == name))
    assert node is not None, "the settings dialog has no %s %s" % ("/".join(roles), name or "")
    return node


def control_on_screen(windows, dialog_window, dialog, node):
    """Where the control really lies: the dialog's place from the X server plus the control's place inside
    the dialog (the difference of two places Qt reports, so any error in Qt's idea of the dialog's place
    cancels out)."""
    x, y, _, _ = windows.geometry(dialog_window)
    dx, dy, _, _ = extents(dialog)
    cx, cy, cw, ch = extents(node)
    return x + cx - dx, y + cy - dy, cw, ch


def open_popup(session, windows, open_it, what):
    """Opens a popup and returns its X window's geometry; the popup is the new visible window."""
    before = windows.windows()
    open_it()
    popup = windows.wait_new_window(before, what, timeout=20)
    # A popup is placed before it is mapped; its geometry is final once it is visible.
    return popup, windows.geometry(popup)


def close_popup(session, windows, popup, what):
    session.xdotool("key", "Escape")
    harness.wait_until(lambda: popup not in windows.windows(), timeout=15, what=what + " closing on Escape")


def check_popups(session, windows, dialog_window, where):
    """Opens the search engine list and the fuzzy rules menu and checks each opens at its control."""
    dialog = dialog_node()
    real = windows.geometry(dialog_window)
    believed = extents(dialog)
    print("%s: dialog at %d,%d on the X screen, Qt places it at %d,%d" % (where, real[0], real[1], *believed[:2]))
    failures = []

    combo = control(dialog, ("combo box",))
    cx, cy, cw, ch = control_on_screen(windows, dialog_window, dialog, combo)

    def open_combo():
        session.xdotool("mousemove", str(cx + cw // 2), str(cy + ch // 2), "click", "1")

    popup, (px, py, pw, ph) = open_popup(session, windows, open_combo, "the search engine list")
    print("%s: search engine combo at %d,%d %dx%d, its list at %d,%d %dx%d" % (where, cx, cy, cw, ch, px, py,
                                                                                pw, ph))
    # Fusion's list drops below the combo box, or (no room below) opens over or above it: in every case it
    # starts at the combo box's left edge and touches the combo box.
    if abs(px - cx) > TOLERANCE or py > cy + ch + TOLERANCE or py + ph < cy - TOLERANCE:
        failures.append("%s: the search engine list opened at %d,%d %dx%d, away from its combo box at %d,%d %dx%d"
                        % (where, px, py, pw, ph, cx, cy, cw, ch))
    close_popup(session, windows, popup, "the search engine list")

    button = control(dialog, ("push button", "button", "button menu", "push button menu"), "模糊拼音")
    bx, by, bw, bh = control_on_screen(windows, dialog_window, dialog, button)
    popup, (mx, my, mw, mh) = open_popup(session, windows, lambda: support.press(button), "the fuzzy rules menu")
    print("%s: fuzzy rules button at %d,%d %dx%d, its menu at %d,%d %dx%d" % (where, bx, by, bw, bh, mx, my,
                                                                               mw, mh))
    # A button's menu opens below the button from its left edge, or above it where the screen ends.
    below = abs(my - (by + bh)) <= TOLERANCE
    above = abs(my + mh - by) <= TOLERANCE
    if abs(mx - bx) > TOLERANCE or not (below or above):
        failures.append("%s: the fuzzy rules menu opened at %d,%d %dx%d, away from its button at %d,%d %dx%d"
                        % (where, mx, my, mw, mh, bx, by, bw, bh))
    close_popup(session, windows, popup, "the fuzzy rules menu")
    return failures


def drag_title(session, windows, dialog_window, dx, dy):
    """Drags the dialog by its title text, as a user moves it; the dialog must follow the pointer. Returns the
    failures."""
    x, y, w, _ = windows.geometry(dialog_window)
    start = (x + 120, y + 15)
    target = (x + dx, y + dy)
    session.xdotool("mousemove", str(start[0]), str(start[1]), "mousedown", "1")
    # The window manager follows the pointer from its own motion events: move in steps, as a hand does.
    steps = 10
    for i in range(1, steps + 1):
        session.xdotool("mousemove", str(start[0] + dx * i // steps), str(start[1] + dy * i // steps))
        time.sleep(0.05)
    session.xdotool("mouseup", "1")
    try:
        harness.wait_until(lambda: windows.geometry(dialog_window)[:2] == target, timeout=15)
    except AssertionError:
        # Wherever it went, the popups are still checked there.
        return ["the dialog dragged from %d,%d by %+d,%+d went to %d,%d, not %d,%d"
                % (x, y, dx, dy, *windows.geometry(dialog_window)[:2], *target)]
    finally:
        skin_support.settle(0.5)
    return []


def main():
    support.need_shell()
    with harness.Session(tray=True) as session:
        session.write_config("\n".join([
            "[Options]", "IsShowFu=0", "IsUpdate=0", "HotKey=Shift+F12", "[Update]", "IsFirst=1",
        ]))
        support.write_search_db(session, count=3, selected=1)
        windows = skin_support.OurWindows(session)
        support.start_desktop(session, timeout=90)
        windows.pids.append(session.procs[-1].pid)

        failures = []
        # Where the dialog first appears is decided while the window manager puts it into its frame, a race
        # Qt may win or lose: every opening is one more try.
        for opening in range(1, OPENINGS + 1):
            support.run_menu_command(session, ["设置中心", "软件设置"])
            dialog_window = session.wait_window(DIALOG)[0]
            skin_support.settle(1.0)
            failures += check_popups(session, windows, dialog_window, "opening %d" % opening)
            if opening < OPENINGS:
                support.press_button("取消")
                session.wait_no_window(DIALOG, timeout=20)
        failures += drag_title(session, windows, dialog_window, -180, -90)
        failures += check_popups(session, windows, dialog_window, "dragged up and left")
        failures += drag_title(session, windows, dialog_window, 260, 140)
        failures += check_popups(session, windows, dialog_window, "dragged down and right")
        assert not failures, "\n".join(failures)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
