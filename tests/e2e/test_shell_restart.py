"""A start made while the running copy is ending is not lost: it waits for the ending copy to give the guard
back and becomes the first copy. A runner that ignores the close request keeps the close step busy for its
full wait, which leaves room to start again in the middle of it."""
import os
import signal
import subprocess
import time

import harness

FAKE_RUNNER = os.path.join(os.path.dirname(harness.APP_DIR.rstrip("/")), "tests", "fake_runner")


def main():
    with harness.Session() as s:
        if not os.path.exists(FAKE_RUNNER):
            harness.skip("fake_runner is not built")
        runner = subprocess.Popen([FAKE_RUNNER, os.path.join(s.root, "runner"), "--ignore-close"], env=s.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        s.procs.append(runner)
        assert runner.stdout.readline().startswith(b"ready")
        first = s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo")

        first.send_signal(signal.SIGTERM)  # the close step starts and waits for the runner
        time.sleep(0.5)
        assert first.poll() is None, "the close step did not wait for the runner"
        began = time.monotonic()
        again = s.start("DesktopNimbo", log=os.path.join(s.root, "again.log"))
        assert first.wait(timeout=15) == 0
        ended = time.monotonic()
        # The new start neither ended nor woke the ending copy: it is the first copy now.
        s.wait_window("FrmShow-DeskNimbo", timeout=10)
        assert again.poll() is None, "the start made while the old copy ended was lost"
        print("new copy took over %.1f s after it started, %.1f s after the old one ended"
              % (time.monotonic() - began, time.monotonic() - ended))

        again.send_signal(signal.SIGTERM)
        assert again.wait(timeout=15) == 0
    print("ok")


if __name__ == "__main__":
    main()
