"""Idle cost of the page probe, on the built program under a private Xvfb (run with /usr/bin/python3).

  NIMBO_TEST_APP_DIR=build/app NIMBO_SOURCE_DIR=. /usr/bin/python3 bench/probe_idle_bench.py [--idle S]

The resident program runs with its floating window while the pointer rests, for S seconds each (60 by
default): on the bare desktop, then on a page in Chromium (fresh profile) and on a page in Firefox ESR with
the desktop's accessibility on, where each browser is installed. For each it reports the program's CPU use
(utime + stime from /proc/<pid>/stat) and how often it woke (context switches from /proc/<pid>/status, all
its threads), beside the floor: the same figures for an idle X client of the same session (xmessage), which
wakes for nothing. Point NIMBO_TEST_APP_DIR at another build to compare.
"""
import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
from real_browsers import chromium_command, firefox_command, move_pointer  # noqa: E402

PAGE = ('<!doctype html><html><head><meta charset="utf-8"><title>静止的页面</title></head>'
        '<body><h1>静止的页面</h1></body></html>')


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wakeups(pid):
    """Context switches of all the process's threads: each is a wake from sleep or a preemption."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/status" % (pid, task)) as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def measure(pids, seconds):
    before = [(cpu_seconds(p), wakeups(p)) for p in pids]
    began = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - began
    return [(100.0 * (cpu_seconds(p) - c) / elapsed, (wakeups(p) - w) / elapsed) for p, (c, w) in zip(pids, before)]


def report(label, program, floor):
    # An idle client wakes next to never, so the difference says more than a ratio.
    print("%-28s %7.3f %% CPU  %6.1f wakes/s   (floor %.3f %%, %.1f wakes/s: %+.1f wakes/s over it)" % (
        label, program[0], program[1], floor[0], floor[1], program[1] - floor[1]))


def browser_page(session, argv, seconds, program, floor):
    browser = session.background(argv)
    harness.wait_until(lambda: session.xdotool("search", "--onlyvisible", "--name", "静止的页面"), timeout=60,
                       what="the browser's page")
    # Away and back: a window that opens under a resting pointer is seen once the pointer moves.
    move_pointer(session, 1200, 700)
    move_pointer(session, 400, 500)
    time.sleep(3.0)  # the page's address is looked up once, then the pointer rests
    result = measure([program, floor], seconds)
    browser.terminate()
    browser.wait(timeout=20)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=60.0)
    args = parser.parse_args()
    with harness.Session() as s:
        pages = os.path.join(s.root, "pages")
        os.makedirs(pages)
        with open(os.path.join(pages, "page.html"), "w", encoding="utf-8") as f:
            f.write(PAGE)
        server = harness.PortalServer(pages)
        try:
            program = s.start("DesktopNimbo").pid
            s.wait_window("FrmShow-DeskNimbo", timeout=30)
            floor = s.background(["xmessage", "-geometry", "+0+700", "floor"]).pid
            time.sleep(2.0)

            move_pointer(s, 600, 300)
            time.sleep(1.0)
            mine, idle = measure([program, floor], args.idle)
            report("pointer on the desktop", mine, idle)

            chromium = shutil.which("chromium")
            if chromium:
                mine, idle = browser_page(s, chromium_command(chromium, os.path.join(s.root, "chromium"),
                                                              server.url + "page.html"), args.idle, program, floor)
                report("pointer on a Chromium page", mine, idle)

            if shutil.which("firefox-esr"):
                harness.subprocess.run(
                    ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                     "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                     "variant:boolean:true"], env=s.env, capture_output=True, timeout=30)
                mine, idle = browser_page(s, firefox_command(os.path.join(s.root, "firefox"), server.url + "page.html"),
                                          args.idle, program, floor)
                report("pointer on a Firefox page", mine, idle)
        finally:
            server.close()


if __name__ == "__main__":
    main()
