"""快速启动 on a real X server: the QuickKey hotkey opens the palette; letters typed right after the hotkey all
reach its field; "blbl" finds the favourite 哔哩哔哩 and Enter opens its address in the default browser (a
stand-in records it); Esc hides the palette; the menu item opens it as well. The main window (and with it the
web engine) is never loaded for any of it."""
import os
import subprocess
import time

import harness
import test_dialogs_support as support

support.need_shell()
harness.need("sqlcipher", "xdg-open")

URL = "https://www.bilibili.com/video/nimbo"


def add_favorite(session, name, url):
    script = ("PRAGMA key='mopa7468';\ninsert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
              "AddDateTime, FavMd5) values (1, '%s', 0, 0, 0, '%s', 0, '2026-01-01 00:00:00', '');\n" % (name, url))
    done = subprocess.run(["sqlcipher", os.path.join(session.app, "Favorites.db")], input=script,
                          capture_output=True, text=True, timeout=20)
    assert done.returncode == 0 and "Error" not in done.stderr, done.stderr


def install_stand_in_browser(session):
    """The default browser of the session: xdg-open finds it as the handler of web addresses."""
    record = os.path.join(session.root, "opened.txt")
    script = os.path.join(session.root, "stand-in-browser")
    with open(script, "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % record)
    os.chmod(script, 0o755)
    applications = os.path.join(session.env["XDG_DATA_HOME"], "applications")
    os.makedirs(applications, exist_ok=True)
    with open(os.path.join(applications, "nimbo-stand-in.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=%s %%u\n"
                "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n" % script)
    with open(os.path.join(session.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\nx-scheme-handler/http=nimbo-stand-in.desktop\n"
                "x-scheme-handler/https=nimbo-stand-in.desktop\n")
    session.env["BROWSER"] = script
    return record


def opened(record):
    try:
        with open(record) as f:
            return [line.strip() for line in f if line.strip()]
    except FileNotFoundError:
        return []


def field_text(timeout=10.0):
    node = support.find("搜索", ("text", "entry", "editbar"), timeout)
    assert node is not None, "no field named 搜索 in the palette"
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    with harness.Session(tray=True) as s:
        s.write_config("[Options]\nHotKey=Ctrl+Alt+M\nQuickKey=Ctrl+Alt+Space\nIsShowFu=1\n[Fav]\nIsFirst=0\n"
                       "[Update]\nIsFirst=0\n")
        add_favorite(s, "哔哩哔哩", URL)
        record = install_stand_in_browser(s)
        support.start_desktop(s)
        s.wait_window("FrmShow-DeskNimbo")
        time.sleep(0.5)

        # Ten letters typed 5 ms apart right after the hotkey all arrive, in order.
        s.xdotool("key", "ctrl+alt+space", "type", "--delay", "5", "qwertyuiop", check=True)
        s.wait_window("FrmQuick-DeskNimbo", timeout=15)
        harness.wait_until(lambda: field_text() == "qwertyuiop", timeout=10,
                           what="the field holding all ten letters (it holds %r)" % field_text())
        s.xdotool("key", "Escape", check=True)
        harness.wait_until(lambda: not s.windows("FrmQuick-DeskNimbo"), timeout=10, what="the palette hidden by Esc")

        s.xdotool("key", "ctrl+alt+space", "type", "--delay", "5", "blbl", check=True)
        s.wait_window("FrmQuick-DeskNimbo", timeout=15)
        harness.wait_until(lambda: field_text() == "blbl", timeout=10,
                           what="the field holding all of \"blbl\" (it holds %r)" % field_text())
        palette = support.find("快速启动", None, 10)
        assert palette is not None, "the palette is not named 快速启动 for assistive technology"
        shot = os.environ.get("NIMBO_QUICK_SCREENSHOT")
        if shot:
            # The README's picture of the palette: scripts/screenshot-quick.sh runs this test to make it.
            time.sleep(1.0)
            s.screenshot(shot, s.windows("FrmQuick-DeskNimbo")[0])
        s.xdotool("key", "Return", check=True)
        harness.wait_until(lambda: URL in opened(record), timeout=20,
                           what="the stand-in browser opening %s (it saw %r)" % (URL, opened(record)))
        harness.wait_until(lambda: not s.windows("FrmQuick-DeskNimbo"), timeout=10,
                           what="the palette hidden after Enter")
        assert os.path.getsize(os.path.join(s.app, "QuickUse.dat")) > 0, "the run was not counted"

        # Esc hides it; the menu item shows it again, with the field empty.
        s.xdotool("key", "ctrl+alt+space", check=True)
        s.wait_window("FrmQuick-DeskNimbo", timeout=15)
        harness.wait_until(lambda: field_text() == "", timeout=10, what="an empty field")
        s.xdotool("key", "Escape", check=True)
        harness.wait_until(lambda: not s.windows("FrmQuick-DeskNimbo"), timeout=10, what="the palette hidden by Esc")
        # On a loaded machine the tray menu may open too late for the keys that choose the item: once more.
        for attempt in range(2):
            s.tray_command("快速启动")
            try:
                s.wait_window("FrmQuick-DeskNimbo", timeout=10)
                break
            except AssertionError:
                if attempt == 1:
                    raise
                s.xdotool("key", "Escape")
        s.xdotool("key", "Escape", check=True)
        harness.wait_until(lambda: not s.windows("FrmQuick-DeskNimbo"), timeout=10, what="the palette hidden")
        # The floating window's own menu has the item too.
        floating = s.windows("FrmShow-DeskNimbo")[0]
        size = dict(line.split("=") for line in s.xdotool("getwindowgeometry", "--shell", floating).split())
        s.xdotool("mousemove", "--window", floating, str(int(size["WIDTH"]) // 2), str(int(size["HEIGHT"]) // 2),
                  "click", "3", check=True)
        # Chosen from the keyboard: the item right after 显示主窗口.
        time.sleep(0.8)
        s.xdotool("key", "--delay", "60", "Down", "Down", "Return", check=True)
        s.wait_window("FrmQuick-DeskNimbo", timeout=15)
        s.xdotool("key", "Escape", check=True)
        harness.wait_until(lambda: not s.windows("FrmQuick-DeskNimbo"), timeout=10, what="the palette hidden")

        assert not s.windows("FrmMain-DeskNimbo", only_visible=False), "the main window was loaded"
        assert opened(record) == [URL], opened(record)
    print("ok")


if __name__ == "__main__":
    main()
