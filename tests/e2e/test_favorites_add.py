"""Adding a folder and a web address on the favourites tab, through the dialogs, by accessible names only:
both land in Favorites.db."""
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


def dialog(app, title, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for window in app:
            if window is not None and window.name == title:
                return window
        time.sleep(0.2)
    raise AssertionError("no dialog %r" % title)


def set_text(edit, text):
    edit.queryEditableText().setTextContents(text)


def main():
    with harness.Session() as s:
        s.start("DesktopNimbo", "show")
        app = app_node()
        press(wait_find(app, "网址收藏"))
        # The press lands a moment later; the page has loaded once its tree holds the root.
        wait_find(wait_find(app, "收藏夹目录"), "收藏夹")

        # A folder under the root, which the page selects when it loads; the name as preset.
        press(wait_find(app, "添加文件夹", pyatspi.ROLE_PUSH_BUTTON))
        create = dialog(app, "Nimbo桌面-新建文件夹")
        set_text(wait_find(create, "新文件夹"), "  我的 O'Reilly  ")
        press(wait_find(create, "确定"))
        harness.wait_until(lambda: db_rows(s, "select ClassId, ClassName, RootId, IsDir from Fav") ==
                           ["1|  我的 O'Reilly  |0|1"], timeout=10, what="folder stored")

        # A web address into the root, trimmed.
        press(wait_find(app, "添加网址", pyatspi.ROLE_PUSH_BUTTON))
        add = dialog(app, "Nimbo桌面-添加网址到收藏夹")
        set_text(wait_find(add, "网站名称"), "  示例  ")
        set_text(wait_find(add, "网站链接"), " http://example.test/a?b=1 ")
        press(wait_find(add, "确定"))
        harness.wait_until(lambda: db_rows(s, "select ClassId, ClassName, RootId, IsDir, FavUrl from Fav "
                                              "where IsDir = 0") == ["2|示例|0|0|http://example.test/a?b=1"],
                           timeout=10, what="address stored")
        listing = wait_find(app, "收藏列表")
        wait_find(listing, "示例")
    return 0


if __name__ == "__main__":
    sys.exit(main())
