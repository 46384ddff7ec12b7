"""What the resident program costs while it waits, on the built program under a private Xvfb with a tray host.

  NIMBO_TEST_APP_DIR=build/app NIMBO_SOURCE_DIR=. /usr/bin/python3 bench/resident_bench.py [--idle S]
      [--floor build/bench/bare_tray_window]

For DesktopNimbo with only its floating window and tray icon, then again after its main window was opened:
resident set size and proportional set size (/proc/<pid>/smaps_rollup), the GL driver libraries mapped into
the process, its thread count, and its CPU use over --idle seconds (utime + stime) with the pointer resting on
the desktop, on one of our pages and on a runner window. Side by side, in the same run and display, the floor:
a bare Qt widgets window with a tray icon (bench/bare_tray_window.cpp).
"""
import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

# A GL driver: Mesa's (the DRI drivers, the LLVM they run on, the vendor libraries of the GL dispatch) or a
# GPU maker's. libGLX.so.0, libEGL.so.1, libOpenGL.so.0 and libGLdispatch.so.0 are the few-page dispatchers
# Qt GUI itself links; they load no driver and are not counted.
GL_LIBRARY = re.compile(r"/(libLLVM[^/]*|[^/]*_dri\.so[^/]*|libGLX_[^/]+|libEGL_[^/]+|libGL\.so[^/]*|libgbm[^/]*|"
                        r"libnvidia[^/]*)$")
RUNNER_TITLE = "记事本"
RUNNER_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head>
<body><textarea autofocus></textarea></body></html>""" % RUNNER_TITLE


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_mib(pid):
    with open("/proc/%d/smaps_rollup" % pid) as f:
        fields = dict(line.split(":", 1) for line in f if ":" in line)
    kib = lambda name: int(fields[name].split()[0])  # noqa: E731
    return kib("Rss") / 1024.0, kib("Pss") / 1024.0


def gl_libraries(pid):
    found = set()
    with open("/proc/%d/maps" % pid) as f:
        for line in f:
            match = GL_LIBRARY.search(line.strip())
            if match:
                found.add(match.group(1))
    return sorted(found)


def threads(pid):
    return len(os.listdir("/proc/%d/task" % pid))


def idle_share(pid, seconds):
    """Per cent of one core used over the given time."""
    before = cpu_seconds(pid)
    began = time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - before) / (time.monotonic() - began)


def settle(pid, window=5.0, busy_share=2.0, timeout=60.0):
    """Waits until the process used less than busy_share per cent of a core over a whole window: start-up
    work is over (a timer that keeps running stays below that)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if idle_share(pid, window) < busy_share:
            return
    print("  (process %d did not go quiet within %.0f s)" % (pid, timeout))


def window_centre(session, window):
    geometry = session.xdotool("getwindowgeometry", window)
    x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", geometry).groups())
    w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
    return x + w // 2, y + h // 2


def report_memory(label, pid):
    rss, pss = memory_mib(pid)
    gl = gl_libraries(pid)
    print("%s: RSS %.1f MiB, PSS %.1f MiB, %d threads, GL driver mapped: %s" % (
        label, rss, pss, threads(pid), ", ".join(gl) if gl else "none"))


def report_cpu(pid, places, seconds):
    for name, move in places:
        move()
        print("  idle CPU, pointer on %-10s %.3f %% of one core over %.0f s" % (name + ":", idle_share(pid, seconds),
                                                                                seconds))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=60.0, help="seconds of CPU measurement per place")
    parser.add_argument("--floor", default=os.path.join(os.path.dirname(harness.APP_DIR.rstrip("/")), "bench",
                                                        "bare_tray_window"))
    args = parser.parse_args()
    harness.need("trayer")
    with harness.Session(window_manager=True, tray=True) as s:
        desktop = lambda: s.xdotool("mousemove", "5", "700")  # noqa: E731

        floor = s.background([args.floor])
        s.wait_window("bare-tray-window", timeout=30)
        settle(floor.pid)
        report_memory("floor (bare widgets window + tray icon)", floor.pid)
        report_cpu(floor.pid, [("desktop", desktop)], args.idle)
        floor.terminate()
        floor.wait(timeout=10)

        root = os.path.join(s.root, "page")
        os.makedirs(root)
        with open(os.path.join(root, "index.html"), "w", encoding="utf-8") as f:
            f.write(RUNNER_PAGE)
        server = harness.PortalServer(root)
        program = s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo", timeout=30)
        settle(program.pid)
        # Memory before the runner starts: it shares our libraries and would lower our PSS.
        report_memory("DesktopNimbo, floating window and tray", program.pid)
        runner = s.start("Webkiosk", "surl=%sindex.html;nwidth=560;nheight=460;stitle=%s;sIco=" % (
            server.url, RUNNER_TITLE))
        runner_window = s.wait_window(RUNNER_TITLE + "-Nimbo桌面", timeout=60)[0]
        settle(runner.pid)
        on_runner = lambda: s.xdotool("mousemove", *map(str, window_centre(s, runner_window)))  # noqa: E731
        report_cpu(program.pid, [("desktop", desktop), ("runner", on_runner)], args.idle)

        opened = time.monotonic()
        s.run("DesktopNimbo")  # a second start opens the main window, as the hotkey does
        main_window = s.wait_window("FrmMain-DeskNimbo", timeout=60)[0]
        settle(program.pid, timeout=120)
        print("  (main window opened and settled in %.1f s)" % (time.monotonic() - opened))
        on_page = lambda: s.xdotool("mousemove", *map(str, window_centre(s, main_window)))  # noqa: E731
        report_memory("DesktopNimbo, main window opened (with a runner beside it)", program.pid)
        report_cpu(program.pid, [("desktop", desktop), ("our page", on_page), ("runner", on_runner)], args.idle)
        server.close()


if __name__ == "__main__":
    main()
