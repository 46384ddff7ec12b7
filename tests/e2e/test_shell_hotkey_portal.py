"""Where the desktop offers the GlobalShortcuts portal, the hotkey of [Options] HotKey is bound there and the
portal's Activated signal opens the main window."""
import os
import select
import subprocess
import sys

import harness


def read_line(process, timeout):
    ready, _, _ = select.select([process.stdout], [], [], timeout)
    assert ready, "the fake portal said nothing within %d s" % timeout
    return process.stdout.readline().strip()


def main():
    with harness.Session() as s:
        portal = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "fake_shortcuts_portal.py")],
                                  env=s.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        s.procs.append(portal)
        assert read_line(portal, 10) == "ready"
        s.write_config("[Options]\nHotKey=Ctrl+Alt+M\n")
        s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo")
        bound = read_line(portal, 30).split()
        assert bound[0] == "bound" and bound[2] == "CTRL+ALT+m", bound
        assert not s.windows("FrmMain-DeskNimbo")
        # The quick launcher's shortcut is bound as well; this is the main window's.
        portal.stdin.write("activate %s\n" % bound[1])
        portal.stdin.flush()
        s.wait_window("FrmMain-DeskNimbo", timeout=30)
    print("ok")


if __name__ == "__main__":
    main()
