"""On a Wayland session (a headless Weston with XWayland, WAYLAND_DISPLAY set, no QT_QPA_PLATFORM) both
programs run through XWayland: the floating window is an X window asking for its saved place, and the tray
icon and its menu work."""
import harness

TOP, LEFT = 200, 300


def main():
    harness.need("xprop", "xwininfo", "trayer")
    with harness.Session(wayland=True, tray=True) as s:
        assert "QT_QPA_PLATFORM" not in s.env and s.env["WAYLAND_DISPLAY"]
        s.write_config("[App]\nTop=%d\nLeft=%d\n" % (TOP, LEFT))
        s.start("DesktopNimbo")
        # Found on XWayland's display at all means the program chose xcb: as a native Wayland client it
        # would have no X window.
        floating = s.wait_window("FrmShow-DeskNimbo", timeout=30)[0]
        # The saved place is asked for as the user's own; on Wayland the compositor has the last word about
        # where it lands on the screen (Weston places X windows itself).
        hints = s.xprop(floating, "WM_NORMAL_HINTS")
        assert "user specified location: %d, %d" % (LEFT, TOP) in hints, hints
        harness.wait_until(lambda: "Normal" in s.xprop(floating, "WM_STATE"), timeout=10,
                           what="the floating window managed by Weston's window manager")

        s.tray_command("显示主窗口")
        s.wait_window("FrmMain-DeskNimbo", timeout=30)

        # The runner makes the same choice: started without its argument it says so in a message box, which
        # appears on XWayland.
        s.start("Webkiosk")
        harness.wait_until(lambda: s.xdotool("search", "--onlyvisible", "--classname", "^Webkiosk$"),
                           timeout=30, what="the runner's message box on XWayland")


if __name__ == "__main__":
    main()
