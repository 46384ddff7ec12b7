"""Every window we place lies fully on a 1280 x 800 screen at 150 %.

At that scale the screen is 853 x 533 in the programs' own units, shorter than the main window is designed
(792 x 573): it must still open with its title bar, close button and bottom bar on the screen. The
dialogs and the runner are centred on the screen; the floating window, saved on a screen that is no longer
there, comes back onto the screen.
"""
import os
import sys

import harness
import skin_support
import test_dialogs_support as support

SCREEN = (1280, 800)


def assert_on_screen(windows, window, what):
    x, y, w, h = windows.geometry(window)
    inside = x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1]
    assert inside, "%s at %d,%d size %dx%d is not fully on the %dx%d screen" % (what, x, y, w, h, *SCREEN)
    print("%s: %d,%d %dx%d" % (what, x, y, w, h))


def main():
    support.need_shell()
    harness.need("trayer")
    with harness.Session(window_manager=True, tray=True) as s:
        s.env["QT_SCALE_FACTOR"] = "1.5"
        # Saved while a second screen stood to the right of this one.
        s.write_config("[App]\nTop=200\nLeft=2400\n")
        windows = skin_support.OurWindows(s)
        support.start_desktop(s, timeout=90)
        windows.pids.append(s.procs[-1].pid)
        assert_on_screen(windows, s.wait_window("FrmShow-DeskNimbo", timeout=30)[0], "floating window")

        support.run_menu_command(s, ["显示主窗口"])
        main_window = s.wait_window("FrmMain-DeskNimbo", timeout=60)[0]
        skin_support.settle(1.0)
        assert_on_screen(windows, main_window, "main window")

        tool = windows.open_by_button("添加收藏", "add-tool dialog")
        assert_on_screen(windows, tool, "add-tool dialog")
        windows.close(tool, "add-tool dialog")
        for names, what in ((["设置中心"], "settings dialog"), (["关于我们"], "about dialog")):
            dialog = windows.open_from_menu(names, what)
            skin_support.settle(0.5)
            assert_on_screen(windows, dialog, what)
            windows.close(dialog, what)

        runner = s.start("Webkiosk", "surl=%sapps/;nwidth=500;nheight=420;stitle=测试;sIco=" % s.portal.url)
        windows.pids.append(runner.pid)
        skin_support.settle(1.0)
        assert_on_screen(windows, s.wait_window("测试-Nimbo桌面", timeout=60)[0], "runner")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
