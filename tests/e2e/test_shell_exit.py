"""Ending the program closes the running runners and writes the floating window's position; a new start
right after it becomes the first copy. "退出" is pressed through AT-SPI on the tray menu when a tray host and
the accessibility bus are there; otherwise the system's termination request (SIGTERM) takes the same path."""
import os
import signal
import subprocess
import time

import harness

FAKE_RUNNER = os.path.join(os.path.dirname(harness.APP_DIR.rstrip("/")), "tests", "fake_runner")


def start_runner(s, marker):
    p = subprocess.Popen([FAKE_RUNNER, marker], env=s.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    s.procs.append(p)
    assert p.stdout.readline().startswith(b"ready")
    return p


def press_quit_through_atspi(s, program):
    """Opens the tray menu with a right click on the tray icon and activates "退出"; False when not possible."""
    icons = [w for w in s.xdotool("search", "--class", "DesktopNimbo").split()]
    code = (
        "import sys, time, pyatspi\n"
        "desk = pyatspi.Registry.getDesktop(0)\n"
        "for _ in range(50):\n"
        "    for app in desk:\n"
        "        if app is None: continue\n"
        "        hits = pyatspi.findAllDescendants(app, lambda a: a.getRoleName() == 'menu item' and a.name == '退出')\n"
        "        for item in hits:\n"
        "            if item.getState().contains(pyatspi.STATE_SHOWING):\n"
        "                item.queryAction().doAction(0); sys.exit(0)\n"
        "    time.sleep(0.2)\n"
        "sys.exit(1)\n")
    for icon in icons:
        geometry = s.xdotool("getwindowgeometry", icon)
        if "24x24" not in geometry and "22x22" not in geometry:
            continue
        s.xdotool("mousemove", "--window", icon, "10", "10", "click", "3")
        r = subprocess.run(["/usr/bin/python3", "-c", code], env=s.env, timeout=30)
        return r.returncode == 0
    return False


def main():
    with harness.Session(tray=True) as s:
        if not os.path.exists(FAKE_RUNNER):
            harness.skip("fake_runner is not built")
        s.write_config("[App]\nTop=140\nLeft=600\n")
        markers = [os.path.join(s.root, "runner%d" % i) for i in (1, 2)]
        runners = [start_runner(s, m) for m in markers]
        program = s.start("DesktopNimbo")
        win = s.wait_window("FrmShow-DeskNimbo")[0]
        s.xdotool("windowmove", win, "333", "222")
        time.sleep(1.0)
        geometry = s.xdotool("getwindowgeometry", win)
        assert "333,222" in geometry, geometry

        how = "tray menu"
        if not press_quit_through_atspi(s, program):
            how = "SIGTERM"
            program.send_signal(signal.SIGTERM)
        code = program.wait(timeout=15)
        print("ended through", how, "with", code)
        assert code == 0, code
        for r, m in zip(runners, markers):
            r.wait(timeout=5)
            assert os.path.exists(m), "runner %s was not closed" % m
        assert s.read_ini("App", "Top") == "222", s.read_ini("App", "Top")
        assert s.read_ini("App", "Left") == "333", s.read_ini("App", "Left")

        # Started again at once: the guard was given back, the saved position is used.
        again = s.start("DesktopNimbo")
        win = s.wait_window("FrmShow-DeskNimbo", timeout=10)[0]
        assert again.poll() is None
        assert "333,222" in s.xdotool("getwindowgeometry", win)
    print("ok")


if __name__ == "__main__":
    main()
