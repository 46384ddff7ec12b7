"""The resident program maps no GL driver and no web engine; the main window opened later still draws its
pages; a second start loads no library beyond the C library.

The floating window and tray draw only widgets, so a GL driver (tens of megabytes, all day) is loaded only
when the main window first opens. The proof that it still works is the main window's first page on screen.
"""
import os
import re
import subprocess
import sys
import time

import harness

MAIN_WINDOW = "FrmMain-DeskNimbo"
GL_DRIVER = re.compile(r"/(libLLVM[^/]*|[^/]*_dri\.so[^/]*|libGLX_[^/]+|libEGL_[^/]+|libGL\.so[^/]*|libgbm[^/]*|"
                       r"libnvidia[^/]*)$")
# The site tiles of the first category page, right of the category list (window coordinates).
PAGE_AREA = (130, 240, 620, 280)  # x, y, width, height


def mapped(pid, pattern):
    with open("/proc/%d/maps" % pid) as f:
        return sorted({m.group(1) for m in (pattern.search(line.strip()) for line in f) if m})


def needed_libraries(path):
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def distinct_colours(session, window):
    shot = session.screenshot(os.path.join(session.root, "main.png"), window)
    x, y, w, h = PAGE_AREA
    out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-format", "%k",
                          "info:"], capture_output=True, text=True).stdout.strip()
    return int(out) if out.isdigit() else 0


def main():
    harness.need("trayer", "convert", "readelf")
    with harness.Session(window_manager=True, tray=True) as s:
        entry = os.path.join(s.app, "DesktopNimbo")
        needed = needed_libraries(entry)
        assert all(name.startswith(("libc.so", "ld-linux")) for name in needed), \
            "the entry that decides on a second start loads more than the C library: %r" % needed

        program = s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo", timeout=30)
        s.tray_icon(timeout=20)
        time.sleep(1.5)
        drivers = mapped(program.pid, GL_DRIVER)
        assert not drivers, "GL driver mapped before the main window opened: %r" % drivers
        assert not mapped(program.pid, re.compile(r"/(libQt6WebEngineCore[^/]*)$")), \
            "the web engine is loaded before the main window"

        second = s.run("DesktopNimbo", timeout=20)
        assert second.returncode == 0, second.stderr
        window = s.wait_window(MAIN_WINDOW, timeout=60)[0]
        assert program.poll() is None, "the first copy ended"
        # The first category page is drawn: a page that failed to draw is one flat colour.
        colours = harness.wait_until(lambda: distinct_colours(s, window) >= 40 and distinct_colours(s, window),
                                     timeout=60, step=1.0, what="the main window's first page on screen")
        print("page area shows %d colours" % colours)
        log = open(os.path.join(s.root, "DesktopNimbo.log"), "rb").read().decode("utf-8", "replace")
        # Xvfb offers GLX: the web engine's context made late must have been made, not done without.
        assert "no OpenGL context" not in log, log
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
