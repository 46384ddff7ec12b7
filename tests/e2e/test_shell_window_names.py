"""Names a user sees: the window list and task bar show "Nimbo桌面", never an internal name; scripts still find
every window by its internal name; the floating window stays out of the task bar."""
import harness

PRODUCT = "Nimbo桌面"


def main():
    harness.need("xprop")
    with harness.Session() as s:
        s.start("DesktopNimbo")
        floating = s.wait_window("FrmShow-DeskNimbo")[0]
        s.run("DesktopNimbo")  # a second start opens the main window of the running copy
        main_window = s.wait_window("FrmMain-DeskNimbo", timeout=30)[0]

        for window in (floating, main_window):
            assert s.window_property(window, "_NET_WM_NAME") == '"%s"' % PRODUCT, \
                s.window_property(window, "_NET_WM_NAME")
            assert s.window_property(window, "WM_CLASS") in (
                '"FrmShow-DeskNimbo", "DesktopNimbo"', '"FrmMain-DeskNimbo", "DesktopNimbo"'), \
                s.window_property(window, "WM_CLASS")
        # No title carries an internal name any more.
        for internal in ("FrmShow-DeskNimbo", "FrmMain-DeskNimbo"):
            assert not s.xdotool("search", "--name", internal), internal

        assert "_NET_WM_STATE_SKIP_TASKBAR" in s.window_property(floating, "_NET_WM_STATE"), \
            s.window_property(floating, "_NET_WM_STATE")
        assert "_NET_WM_STATE_SKIP_TASKBAR" not in s.window_property(main_window, "_NET_WM_STATE")


if __name__ == "__main__":
    main()
