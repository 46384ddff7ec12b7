"""The typical request from the tray to a running web application and back through the tools row:
tray "应用宝库" -> the first category -> an application -> its runner -> "添加收藏" -> the tool on page 1 of the
main window's tools row -> pressing it starts the runner again. Needs the floating window and the main window."""
import os
import time

import harness
import test_tools_support as support

TITLE = "记事本"
RUNNER_WINDOW = TITLE + "-Nimbo桌面"


def open_tray_menu(s):
    """Right-clicks our icon in the tray host and returns the menu item "应用宝库"."""
    deadline = time.time() + 20
    while time.time() < deadline:
        s.open_tray_menu()
        try:
            return support.find_accessible("DesktopNimbo", "menu item", "应用宝库", timeout=3)
        except AssertionError:
            time.sleep(0.5)
    raise AssertionError("the tray menu did not open")


def click_accessible(s, accessible):
    """A real mouse click in the middle of the object, as a user clicks it."""
    pyatspi = support.atspi()
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    s.xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def main():
    with harness.Session(window_manager=True, tray=True) as s:
        s.write_config("[Tools]\nItemCount=0\n[Update]\nIsFirst=0\n[Fav]\nIsFirst=0\n"
                       "[Options]\nIsShowFu=1\nIsUpdate=0\nHotKey=Ctrl+Alt+M\nIsHideOrClosePro=1\nRunSoftFlag=0\n")
        program = s.start("DesktopNimbo")
        time.sleep(2)

        # 1. Tray "应用宝库": the main window opens on the application tab.
        s.tray_command("应用宝库")
        s.wait_window("FrmMain-DeskNimbo", timeout=30)

        # 2-3. The first category fills the list; 4. a click on the application starts its runner.
        item = support.find_accessible("DesktopNimbo", "list item", TITLE, timeout=30)
        click_accessible(s, item)
        s.wait_window(RUNNER_WINDOW, timeout=30)
        assert os.path.isfile(os.path.join(s.env["XDG_RUNTIME_DIR"], "deskNimbo.bmp")), "no hand-over icon"

        # 5-6. "添加收藏" in the runner: the tool is stored and shows on page 1 of the tools row. The runner's
        # accessible tree comes up after its window, with its page: on a loaded machine that takes a while.
        support.press(support.find_accessible("Webkiosk", "push button", "添加收藏", timeout=45))
        harness.wait_until(lambda: s.read_ini("Tools", "ItemCount") == "1", timeout=10, what="ItemCount 1")
        assert os.path.isfile(os.path.join(s.app, "toolimgs", TITLE + ".bmp")), "the icon was not copied"
        tool = support.find_accessible("DesktopNimbo", "push button", TITLE, timeout=15)

        # The tool starts the runner again, now without "添加收藏".
        support.press(tool)
        windows = s.wait_window(RUNNER_WINDOW, timeout=30, count=2)

        # "退出" of the main program closes both runners, and their web-engine processes end with them.
        runner_pids = [int(s.xdotool("getwindowpid", w)) for w in windows]
        runner_trees = [p for pid in runner_pids for p in support.process_tree(pid)]
        s.tray_command("退出")
        assert program.wait(timeout=20) == 0
        s.wait_no_window(RUNNER_WINDOW, timeout=15)
        harness.wait_until(lambda: not support.alive(runner_trees), timeout=15,
                           what="the runners' processes to end")
    print("ok")


if __name__ == "__main__":
    main()
