"""One copy per desktop: a second start ends at once and the running copy shows its main window; a copy
killed with SIGKILL does not block the next start."""
import os
import signal
import subprocess
import time

import harness


def second_start(s):
    began = time.monotonic()
    r = s.run("DesktopNimbo", "an-argument-that-is-dropped", timeout=10)
    return time.monotonic() - began, r.returncode


def main():
    with harness.Session() as s:
        first = s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo")
        assert not s.windows("FrmMain-DeskNimbo"), "main window open before anyone asked"

        took, code = second_start(s)
        print("second start: %.0f ms" % (took * 1000))
        assert code == 0, code
        assert took < 0.5, "second start took %.3f s" % took
        s.wait_window("FrmMain-DeskNimbo", timeout=30)
        # Several wakes in a row: still one floating window and one main window.
        for _ in range(3):
            second_start(s)
        time.sleep(1.0)
        assert len(s.windows("FrmShow-DeskNimbo")) == 1
        assert len(s.windows("FrmMain-DeskNimbo", only_visible=False)) == 1
        assert first.poll() is None

        os.kill(first.pid, signal.SIGKILL)
        first.wait(timeout=5)
        s.wait_no_window("FrmShow-DeskNimbo")
        again = s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo", timeout=10)
        assert again.poll() is None, "the start after a killed copy did not become the first copy"
        took, code = second_start(s)
        assert code == 0 and took < 0.5, (code, took)
        s.wait_window("FrmMain-DeskNimbo", timeout=30)
    print("ok")


if __name__ == "__main__":
    main()
