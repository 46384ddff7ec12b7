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

        # "退出" chosen in the tray menu, from the keyboard as a user can.
        s.tray_command("退出")
        code = program.wait(timeout=15)
        print("ended through the tray menu with", code)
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

        # A logout or kill (SIGTERM) ends it the same way: the position is saved, the guard given back.
        s.xdotool("windowmove", win, "444", "111")
        time.sleep(1.0)
        again.send_signal(signal.SIGTERM)
        assert again.wait(timeout=15) == 0
        assert s.read_ini("App", "Left") == "444", s.read_ini("App", "Left")
        assert s.read_ini("App", "Top") == "111", s.read_ini("App", "Top")
    print("ok")


if __name__ == "__main__":
    main()
