"""Webkiosk started as the main program starts it: its window and title, "添加收藏" pressed through AT-SPI
writes the tool to config.ini and copies the icon, the main window is notified, MsgClose ends the runner."""
import os
import subprocess
import time

import harness
import test_tools_support as support

TITLE = "记事本"


def main():
    with harness.Session(window_manager=True, portal=False) as s:
        url = support.demo_app_url(s, own_page=True)
        icon = os.path.join(s.env["XDG_RUNTIME_DIR"], "deskNimbo.bmp")
        support.write_bmp(icon)
        s.write_config("[Tools]\nItemCount=0\n")
        main_window = support.FakeEndpoint(s, "FrmMain-DeskNimbo")

        argument = "surl=%s;nwidth=560;nheight=460;stitle=%s;sIco=%s" % (url, TITLE, icon)
        runner = s.start("Webkiosk", argument)
        window = s.wait_window(TITLE + "-Nimbo桌面", timeout=30)[0]
        geometry = s.xdotool("getwindowgeometry", window)
        assert "560x531" in geometry, geometry
        # The title is the user's; scripts find every runner by its instance name.
        assert s.windows("FrmWebkioskNimbo") == [window], s.window_property(window, "WM_CLASS")

        # Keys act inside the page: typing, Backspace, Enter and Tab; Ctrl+N opens nothing.
        harness.wait_until(lambda: (support.query_page(s, "FrmWebkioskNimbo") or ("",))[0] == TITLE,
                           timeout=20, what="page loaded")
        s.xdotool("mousemove", "--window", window, "200", "200", "click", "1")
        time.sleep(0.5)
        s.xdotool("type", "--delay", "30", "abx")
        s.xdotool("key", "--delay", "30", "BackSpace", "Return", "c", "Tab", "ctrl+n")
        try:
            harness.wait_until(lambda: (support.query_page(s, "FrmWebkioskNimbo") or ("",))[0] == "[ab|c<tab>]",
                               timeout=10, what="keys in the page")
        except AssertionError:
            raise AssertionError("keys in the page: %r" % (support.query_page(s, "FrmWebkioskNimbo"),))
        assert support.query_page(s, "FrmWebkioskNimbo")[1] == url
        assert len(s.windows(TITLE + "-Nimbo桌面")) == 1

        button = support.find_accessible("Webkiosk", "push button", "添加收藏", timeout=45)
        assert support.is_enabled(button)
        support.press(button)
        harness.wait_until(lambda: s.read_ini("Tools", "ItemCount") == "1", timeout=10, what="ItemCount 1")
        assert s.read_ini("Tools", "ItemName0") == TITLE
        assert s.read_ini("Tools", "ItemIco0") == "toolimgs\\%s.bmp" % TITLE
        expected = "Webkiosk surl=%s;nwidth=560;nheight=460;stitle=%s;sIco=" % (url, TITLE)
        assert s.read_ini("Tools", "ItemExe0") == expected, s.read_ini("Tools", "ItemExe0")
        copied = os.path.join(s.app, "toolimgs", TITLE + ".bmp")
        with open(copied, "rb") as a, open(icon, "rb") as b:
            assert a.read() == b.read(), "the icon was not copied"
        harness.wait_until(lambda: not support.is_enabled(button), timeout=5, what="button disabled")
        assert support.MSG_REFRESH_TOOLS in main_window.messages(5), "the main window was not notified"
        main_window.close()

        # A runner started from the tools row offers no "添加收藏" (empty sIco).
        again = s.start("Webkiosk", expected.split(" ", 1)[1])
        harness.wait_until(lambda: len(s.windows(TITLE + "-Nimbo桌面")) == 2, timeout=30, what="second runner")
        helpers = [p for r in (runner, again) for p in support.process_tree(r.pid) if p != r.pid]
        assert helpers, "the runners show their pages in web-engine processes"

        assert support.post_window_message(s, "FrmWebkioskNimbo", support.MSG_CLOSE) == 2
        runner.wait(timeout=15)
        again.wait(timeout=15)
        s.wait_no_window(TITLE + "-Nimbo桌面")
        assert runner.returncode == 0 and again.returncode == 0
        # Closing a runner ends its web-engine processes.
        harness.wait_until(lambda: not support.alive(helpers), timeout=10,
                           what="web-engine processes gone")

        # Not from the main program: refused with the notice, nothing else opens.
        refused = s.start("Webkiosk", "SURL=http://x/;NWIDTH=1;NHEIGHT=2")
        s.wait_window("提示", timeout=20)  # the notice box
        text = support.find_accessible("Webkiosk", "label", "您打开的不是“Nimbo桌面”主程序！")
        assert text is not None
        refused.terminate()
        try:
            refused.wait(timeout=10)
        except subprocess.TimeoutExpired:
            refused.kill()
    print("ok")


if __name__ == "__main__":
    main()
