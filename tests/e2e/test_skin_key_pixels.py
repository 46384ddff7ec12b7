"""No see-through key colour on screen: every top-level window of both programs at scale 1 and 2.

    test_skin_key_pixels.py 1|2|composited

The skin marks see-through pixels with magenta (255, 0, 255) and olive (128, 128, 0). Each window is
shown for real under Xvfb, the screen is captured, and within each window's area the pixels of either key,
near either key (24 per channel) or of a pink magenta mix are counted; all must be 0. The floating window,
the main window on each tab, the settings, about, feedback and add-tool dialogs, an error message box and a
runner are looked at; and with a compositor (translucent windows, soft outlines) a few of them again. Web
pages inside a window are left out: their colours are the portal's content, not the skin. Screenshots land
in $NIMBO_E2E_SHOTS when set.
"""
import os
import shutil
import subprocess
import sys
import time

import harness
import skin_support
import test_dialogs_support as support

TABS = ["网站导航", "网址收藏", "时尚购物", "游戏娱乐", "常用软件", "应用宝库"]


# Where the web pages lie in the windows (the fixed layout of the skin), as area(width, height): in the main
# window between the frame strips (9 px), the header (221 px) and the bottom bar (29 px), beside the
# category bar (103 px) where the tab has one; in the runner and the feedback dialog between the 1-px
# borders, the title bar (31 px) and the bottom bar (40 px).
def main_page(with_bar):
    left = 9 + (103 if with_bar else 0)
    return lambda w, h: (left, 221, w - 9 - left, h - 221 - 29)


def framed_page(w, h):
    return (1, 31, w - 2, h - 71)


TAB_PAGES = {"网站导航": main_page(True), "时尚购物": main_page(False), "游戏娱乐": main_page(False),
             "常用软件": main_page(True)}  # the other tabs are our own lists
KEY_PIXELS = os.environ.get("NIMBO_KEY_PIXELS", "")


class Census(skin_support.OurWindows):
    """Screenshots of the whole screen, counted per visible window of our programs."""

    def __init__(self, session, scale):
        super().__init__(session)
        self.scale = scale
        self.kind = "scale %d" % scale
        self.findings = []
        self.looked = []

    def look(self, what, settle=1.5, page=None):
        """page: (window, area) where a web page fills area(width, height) of that window, in the programs'
        units; the page is the portal's content, not our skin, and is left out of the count."""
        skin_support.settle(settle)
        prefix = self.kind.replace(" ", "")
        shot = os.path.join(self.s.root, "%s-%d.png" % (prefix, len(self.looked)))
        self.s.screenshot(shot)
        shots = os.environ.get("NIMBO_E2E_SHOTS", "")
        if shots:
            os.makedirs(shots, exist_ok=True)
            name = "%s-%02d-%s.png" % (prefix, len(self.looked), what.replace(" ", "_"))
            shutil.copy(shot, os.path.join(shots, name))
        windows = sorted(self.windows())
        areas = [self.geometry(w) for w in windows]
        args = [KEY_PIXELS, shot] + [str(v) for area in areas for v in area]
        if page:
            x, y, w, h = self.geometry(page[0])
            px, py, pw, ph = page[1](w / self.scale, h / self.scale)
            args += ["--except"] + [str(round(v)) for v in (x + px * self.scale, y + py * self.scale,
                                                               pw * self.scale, ph * self.scale)]
        lines = subprocess.run(args, capture_output=True, text=True, check=True).stdout.split("\n")
        counts = [[int(v) for v in line.split()] for line in lines if line.strip()]
        self.looked.append(what)
        for window, area, count in zip(windows, areas, counts):
            magenta, olive, near = count
            if magenta or olive or near:
                print("%s, %s: %d magenta, %d olive, %d near-key" % (self.kind, what, magenta, olive, near))
                self.findings.append("%s, %s, window %s at %r: %d magenta, %d olive, %d near-key" % (
                    self.kind, what, window, area, magenta, olive, near))

    def dialog_from_menu(self, names, what, page_area=None):
        window = self.open_from_menu(names, what)
        self.look(what, settle=3.0, page=(window, page_area) if page_area else None)
        self.close(window, what)


def run_composited():
    """With a compositor the windows are translucent with soft outlines: the same check on a few of them."""
    with harness.Session(window_manager=True, tray=True, compositor=True) as s:
        census = Census(s, 1)
        census.kind = "composited"
        support.start_desktop(s, timeout=90)
        census.pids.append(s.procs[-1].pid)
        s.wait_window("FrmShow-DeskNimbo", timeout=30)
        census.look("floating window")
        support.run_menu_command(s, ["显示主窗口"])
        main_window = s.wait_window("FrmMain-DeskNimbo", timeout=60)[0]
        census.look("main window", settle=4.0, page=(main_window, main_page(True)))
        census.dialog_from_menu(["关于我们"], "about dialog")
        runner = s.start("Webkiosk", "surl=%sapps/;nwidth=420;nheight=300;stitle=测试;sIco=" % s.portal.url)
        census.pids.append(runner.pid)
        runner_window = s.wait_window("测试-Nimbo桌面", timeout=60)[0]
        census.look("runner", settle=4.0, page=(runner_window, framed_page))
        return census


def run_at_scale(scale):
    size = "%dx%d" % (1280 * scale, 800 * scale)
    with harness.Session(window_manager=True, tray=True, screen=size) as s:
        s.env["QT_SCALE_FACTOR"] = str(scale)
        census = Census(s, scale)
        support.start_desktop(s, timeout=90)
        census.pids.append(s.procs[-1].pid)
        s.wait_window("FrmShow-DeskNimbo", timeout=30)
        census.look("floating window")

        support.run_menu_command(s, ["显示主窗口"])
        s.wait_window("FrmMain-DeskNimbo", timeout=60)
        main_window = s.wait_window("FrmMain-DeskNimbo")[0]
        for caption in TABS:
            support.press_button(caption, timeout=30)
            page = (main_window, TAB_PAGES[caption]) if caption in TAB_PAGES else None
            census.look("main window " + caption, settle=3.0, page=page)

        window = census.open_by_button("添加收藏", "add-tool dialog")
        census.look("add-tool dialog")
        census.close(window, "add-tool dialog")

        census.dialog_from_menu(["设置中心"], "settings dialog")
        census.dialog_from_menu(["关于我们"], "about dialog")
        census.dialog_from_menu(["意见反馈", "意思反馈"], "feedback dialog", page_area=framed_page)
        before = census.windows()

        # A runner whose size is not a number reports the error in the general message box.
        broken = s.start("Webkiosk", "surl=%sapps/;nwidth=wide;nheight=300;stitle=坏;sIco=" % s.portal.url,
                         log=os.path.join(s.root, "broken-runner.log"))
        census.pids.append(broken.pid)
        harness.wait_until(lambda: census.windows() - before, timeout=30, what="the error message box")
        census.look("error message box", settle=2.0)
        broken.terminate()
        broken.wait(timeout=10)
        census.pids.remove(broken.pid)

        icon = os.path.join(s.root, "tool.bmp")
        subprocess.run(["convert", "-size", "48x48", "xc:#3070c0", "BMP3:" + icon], check=True)
        runner = s.start("Webkiosk", "surl=%sapps/;nwidth=420;nheight=300;stitle=测试;sIco=%s" % (
            s.portal.url, icon))
        census.pids.append(runner.pid)
        runner_window = s.wait_window("测试-Nimbo桌面", timeout=60)[0]
        census.look("runner", settle=4.0, page=(runner_window, framed_page))
        return census


def main():
    """One run per process (a session's accessibility registry does not outlive its programs well):
    the argument is 1 or 2 (the scale factor) or "composited"."""
    support.need_shell()
    harness.need("trayer", "convert", "import")
    if not KEY_PIXELS or not os.path.exists(KEY_PIXELS):
        harness.skip("NIMBO_KEY_PIXELS does not name the built key_pixels helper")
    kind = sys.argv[1] if len(sys.argv) > 1 else "1"
    if kind == "composited":
        harness.need("xcompmgr")
        census = run_composited()
    else:
        census = run_at_scale(int(kind))
    print("%s: looked at %s" % (census.kind, ", ".join(census.looked)))
    assert not census.findings, "key-coloured pixels on screen:\n" + "\n".join(census.findings)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
