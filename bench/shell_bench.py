"""Application shell timings, on the built program under a private Xvfb (run with /usr/bin/python3).

  NIMBO_TEST_APP_DIR=build/app NIMBO_SOURCE_DIR=. /usr/bin/python3 bench/shell_bench.py [--runs N] [--idle S]

Reports the lifetime of a second start while a first copy runs, the time from a wake to the main window
being shown (xdotool search --sync; the first wake loads the web module, later ones only raise it), and the
resident program's CPU use while idle with the page probe running (utime + stime from /proc/<pid>/stat).
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def summary(values):
    values = sorted(values)
    return "median %.1f ms, min %.1f, max %.1f (n=%d)" % (
        statistics.median(values), values[0], values[-1], len(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--idle", type=float, default=60.0)
    args = parser.parse_args()
    with harness.Session() as s:
        first = s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo")
        time.sleep(1.0)

        # Idle first, before the main window maps the web engine into the process.
        s.xdotool("mousemove", "5", "5")
        before = cpu_seconds(first.pid)
        began = time.monotonic()
        time.sleep(args.idle)
        used = cpu_seconds(first.pid) - before
        idle_share = 100.0 * used / (time.monotonic() - began)
        print("idle CPU over %.0f s:          %.3f %% of one core (%.2f s)" % (args.idle, idle_share, used))

        lifetimes = []
        for _ in range(args.runs):
            t = time.monotonic()
            s.run("DesktopNimbo")
            lifetimes.append((time.monotonic() - t) * 1000)

        # Wake to shown: the main window is minimised again between rounds, so the wake has to bring it back.
        wakes = []
        for round_ in range(6):
            t = time.monotonic()
            subprocess.Popen([os.path.join(s.app, "DesktopNimbo")], env=s.env).wait()
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--classname", "^FrmMain-DeskNimbo$"],
                           env=s.env, capture_output=True, timeout=30)
            wakes.append((time.monotonic() - t) * 1000)
            for w in s.windows("FrmMain-DeskNimbo"):
                s.xdotool("windowminimize", "--sync", w)
            time.sleep(0.3)

    print("second start lifetime:        " + summary(lifetimes))
    print("wake to main window, first:   %.1f ms (loads the web module)" % wakes[0])
    print("wake to main window, later:   " + summary(wakes[1:]))


if __name__ == "__main__":
    main()
