"""The main window opened from the tray on tab 6 before it ever existed, then a screenshot of every tab.

Drives the tray menu and the tab buttons through AT-SPI (as a screen reader would), so a button that only
reacts to a mouse click fails here. Screenshots land in $NIMBO_E2E_SHOTS when set.
"""
import os
import shutil
import subprocess
import sys
import time

import harness

TABS = ["网站导航", "网址收藏", "时尚购物", "游戏娱乐", "常用软件", "应用宝库"]
MAIN_WINDOW = "FrmMain-DeskNimbo"
# Tab buttons: 100 x 34 frames from x = 12 every 104 px along the header's bottom edge (221 px).
TAB_LEFT, TAB_STEP, TAB_TOP = 12, 104, 221 - 34


def find_all(node, predicate, depth=0, found=None):
    found = [] if found is None else found
    if node is None or depth > 40:
        return found
    try:
        if predicate(node):
            found.append(node)
        for i in range(node.childCount):
            find_all(node.getChildAtIndex(i), predicate, depth + 1, found)
    except Exception:
        pass
    return found


def showing(node):
    import pyatspi
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def application(name, timeout=20):
    import pyatspi
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.3)
    raise AssertionError("application %s not on the accessibility bus" % name)


def wait_node(app, name, role_names, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        nodes = find_all(app, lambda n: n.name == name and n.getRoleName() in role_names and showing(n))
        if nodes:
            return nodes[0]
        time.sleep(0.3)
    raise AssertionError("no showing %s named %r" % ("/".join(role_names), name))


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "activate", "Press", "Click"):
            action.doAction(i)
            return
    action.doAction(0)


def pixel(path, x, y):
    out = subprocess.run(["convert", path, "-format", "%%[pixel:p{%d,%d}]" % (x, y), "info:"],
                         capture_output=True, text=True).stdout.strip()
    return out


def maps_web_engine(pid):
    with open("/proc/%d/maps" % pid) as f:
        return "libQt6WebEngineCore" in f.read()


def main():
    harness.need("trayer", "convert")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        harness.skip("python3-pyatspi is not installed")
    shots = os.environ.get("NIMBO_E2E_SHOTS", "")
    with harness.Session(window_manager=True, tray=True) as s:
        program = s.start("DesktopNimbo")
        app = application("DesktopNimbo")
        time.sleep(1.5)
        assert not s.windows(MAIN_WINDOW, only_visible=False), "the main window exists before it was asked for"
        # The resident program (floating window and tray) never maps the web engine; the main window does.
        assert not maps_web_engine(program.pid), "the web engine is loaded before the main window"

        s.tray_command("应用宝库")

        window = s.wait_window(MAIN_WINDOW, timeout=30)[0]
        assert maps_web_engine(program.pid), "the main window came up without the web engine"
        # Tab 6 is open: its first application category is on screen.
        wait_node(app, "实用工具", ("push button", "button"), timeout=20)
        time.sleep(1.0)
        shot = s.screenshot(os.path.join(s.root, "tab6.png"), window)
        tab_colour = [pixel(shot, TAB_LEFT + i * TAB_STEP + 6, TAB_TOP + 12) for i in range(6)]
        assert len(set(tab_colour[:5])) == 1, "tabs 1-5 should look alike: %r" % tab_colour
        assert tab_colour[5] != tab_colour[0], "RzTabBtn6 is not drawn down: %r" % tab_colour

        for number, caption in enumerate(TABS, start=1):
            press(wait_node(app, caption, ("push button", "button")))
            time.sleep(2.0)
            path = s.screenshot(os.path.join(s.root, "tab%d.png" % number), window)
            if shots:
                os.makedirs(shots, exist_ok=True)
                shutil.copy(path, os.path.join(shots, "main_tab%d.png" % number))
            colours = [pixel(path, TAB_LEFT + i * TAB_STEP + 6, TAB_TOP + 12) for i in range(6)]
            others = [c for i, c in enumerate(colours) if i != number - 1]
            assert len(set(others)) == 1 and colours[number - 1] not in others, \
                "after pressing %s the tab row reads %r" % (caption, colours)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
