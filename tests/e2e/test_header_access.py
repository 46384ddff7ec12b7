"""The main window's tools row and a portal page that cannot load, as a screen reader meets them.

Each tool's label is read out with its caption; "删除收藏" enters delete mode and, pressed again or left with
Escape, ends it; with the portal and its mirror both silent the site page shows our own Chinese error page,
whose "重试" (pressed through AT-SPI) reaches the mirror once it is back. Everything is found and pressed by
accessible name.
"""
import functools
import os
import socket
import socketserver
import sys
import threading
import time

import harness
import test_dialogs_support as at
import test_tools_support as tools

MAIN_WINDOW = "FrmMain-DeskNimbo"
# Names as kept in [Tools], and the captions their labels show (eight GBK bytes).
TOOLS = [("记事本程序", "记事本程"), ("Calculator", "Calculat")]


def silent_port():
    """A loopback port on which nothing listens: one the system just gave back."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def serve_portal_on(port):
    """The demo portal on that very port, from now on: a server came back."""
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    server = socketserver.ThreadingTCPServer(
        ("127.0.0.1", port), functools.partial(harness.QuietHandler, directory=harness.PORTAL_DIR))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def write_tools(session):
    folder = os.path.join(session.app, "toolimgs")
    os.makedirs(folder, exist_ok=True)
    lines = ["[Tools]", "ItemCount=%d" % len(TOOLS)]
    for i, (name, _caption) in enumerate(TOOLS):
        tools.write_bmp(os.path.join(folder, name + ".bmp"))
        lines += ["ItemName%d=%s" % (i, name), "ItemIco%d=toolimgs\\%s.bmp" % (i, name), "ItemExe%d=true" % i]
    lines += ["[Update]", "IsFirst=1", "[Fav]", "IsFirst=0", "[Options]", "IsShowFu=1", "IsUpdate=0",
              "HotKey=Ctrl+Alt+M", "IsHideOrClosePro=1", "RunSoftFlag=0"]
    session.write_config("\n".join(lines) + "\n")


def wait_gone(name, roles, what):
    harness.wait_until(lambda: at.find(name, roles, timeout=0.5) is None, timeout=15, what=what)


def main():
    at.need_shell()
    with harness.Session(window_manager=True, portal=False) as s:
        dead = "http://127.0.0.1:%d/" % silent_port()
        for key in ("NIMBO_PORTAL_URL", "NIMBO_FEEDBACK_URL"):
            s.env[key] = dead
        mirror_port = silent_port()
        s.env["NIMBO_MIRROR_URL"] = "http://127.0.0.1:%d/" % mirror_port
        s.env["NIMBO_SHOP_URL"] = dead + "shop/"
        write_tools(s)
        try:
            # Any argument opens the main window on its first tab, 网站导航, right after the start.
            s.start("DesktopNimbo", "show")
            s.wait_window(MAIN_WINDOW, timeout=90)

            for name, caption in TOOLS:
                label = at.find(caption, ("label",), timeout=30)
                assert label is not None, "the label of %s is not read out as %r" % (name, caption)

            delete_buttons = ["删除" + name for name, _ in TOOLS]
            toggle = at.find("删除收藏", ("push button",))
            assert toggle is not None, "no 删除收藏 button"
            at.press(toggle)
            for name in delete_buttons:
                assert at.find(name, ("push button",), timeout=15) is not None, "delete mode shows no " + name
            at.press(toggle)  # pressed again: the mode ends
            for name in delete_buttons:
                wait_gone(name, ("push button",), "%s hidden after 删除收藏 again" % name)

            at.press(toggle)
            assert at.find(delete_buttons[0], ("push button",), timeout=15) is not None
            s.xdotool("key", "--window", s.windows(MAIN_WINDOW)[0], "Escape")
            wait_gone(delete_buttons[0], ("push button",), "delete buttons hidden after Escape")
            assert s.read_ini("Tools", "ItemCount") == str(len(TOOLS)), "leaving delete mode deleted a tool"

            # Neither the portal nor its mirror answers: our page, in Chinese, with the address and a way on.
            heading = at.find("无法连接到门户服务器", ("label",), timeout=90)
            assert heading is not None, "the site page shows no error page of ours"
            reasons = at._nodes(lambda n: n.getRoleName() == "label" and n.name.startswith("原因："))
            assert reasons and "镜像服务器也没有应答" in reasons[0].name, [n.name for n in reasons]
            addresses = at._nodes(lambda n: n.getRoleName() == "label" and n.name.startswith("地址：" + dead))
            assert addresses, "the error page does not name the address"
            retry = at.find("重试", ("push button",), timeout=10)
            assert retry is not None, "the error page offers no 重试"

            # The mirror is back while the portal stays silent: 重试 asks the portal, then the mirror, which
            # serves the page, and our error page goes.
            server = serve_portal_on(mirror_port)
            try:
                at.press(retry)
                wait_gone("无法连接到门户服务器", ("label",), "the error page gone after 重试")
                # Gone for good, not just between the retry and another failure.
                time.sleep(3)
                assert at.find("无法连接到门户服务器", ("label",), timeout=0.5) is None, \
                    "the error page came back: the mirror was not tried"
            finally:
                server.shutdown()
                server.server_close()
        except Exception:
            s.print_program_logs()
            raise
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
