"""First start with a browser favourites folder: the one-time import fills Favorites.db, clears the flag,
and the favourites tab shows the imported tree and list."""
import os
import subprocess
import sys
import time

import harness

harness.need("sqlcipher")

import pyatspi  # noqa: E402  (only once we know the test runs)


def db_rows(session, sql):
    script = "PRAGMA key='mopa7468';\n.mode list\n.separator |\n" + sql + ";\n"
    out = subprocess.run(["sqlcipher", os.path.join(session.app, "Favorites.db")], input=script,
                         capture_output=True, text=True, timeout=20)
    return [line for line in out.stdout.splitlines() if line and line != "ok"]


def find(node, name, role=None, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.name == name and (role is None or node.getRole() == role):
            return node
        for child in node:
            hit = find(child, name, role, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def app_node(name="DesktopNimbo", timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    raise AssertionError("no accessible application %s" % name)


def wait_find(root, name, role=None, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        hit = find(root, name, role)
        if hit is not None:
            return hit
        time.sleep(0.2)
    raise AssertionError("no accessible %r" % name)


def press(node):
    node.queryAction().doAction(0)


def write_shortcut(path, url):
    with open(path, "wb") as f:
        f.write(("[DEFAULT]\r\nBASEURL=%s\r\n[InternetShortcut]\r\nURL=%s\r\n" % (url, url)).encode("gbk"))


def main():
    with harness.Session() as s:
        fav = s.env["NIMBO_FAVORITES_DIR"]
        os.makedirs(os.path.join(fav, "Tech"))
        os.makedirs(os.path.join(fav, ".cache"))
        write_shortcut(os.path.join(fav, "News.url"), "http://news.example/")
        write_shortcut(os.path.join(fav, "Sina.URL"), "http://sina.example/")
        write_shortcut(os.path.join(fav, "Tech", "Blog.url"), "http://blog.example/")
        write_shortcut(os.path.join(fav, ".cache", "x.url"), "http://hidden.example/")
        assert s.read_ini("Fav", "IsFirst") == "1", "the shipped config.ini should ask for the import"

        # Any argument opens the main window once the floating window is up (and has imported).
        s.start("DesktopNimbo", "show")
        harness.wait_until(lambda: s.read_ini("Fav", "IsFirst") == "0", timeout=30, what="IsFirst cleared")
        rows = db_rows(s, "select ClassId, ClassName, RootId, IsDir, FavUrl from Fav order by ClassId")
        assert rows == ["1|news|0|0|http://news.example/", "2|sina|0|0|http://sina.example/",
                        "3|tech|0|1|", "4|blog|3|0|http://blog.example/"], rows

        # The favourites tab shows the imported folder in the tree and the root's entries in the list.
        app = app_node()
        tab = wait_find(app, "网址收藏")
        press(tab)
        tree = wait_find(app, "收藏夹目录")
        listing = wait_find(app, "收藏列表")
        wait_find(tree, "tech")
        for name in ("news", "sina", "tech"):
            wait_find(listing, name)
        assert s.read_ini("Fav", "IsFirst") == "0"
        assert db_rows(s, "select count(*) from Fav") == ["4"], "the import ran twice"
    return 0


if __name__ == "__main__":
    sys.exit(main())
