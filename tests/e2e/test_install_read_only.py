"""An installed copy: the program folder is read-only for the user who runs the programs. The first start
makes the user's data folder from the shipped data, writes its settings and imports the favourites there, a
runner adds its tool there, a second start keeps all of it, and the program folder stays exactly as it was.

The programs must run as a user who cannot write the folder; root can write anywhere, so as root the
script runs itself again as nobody, in a session bus of its own, on a copy nobody can read."""
import os
import pwd
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

import harness

UNPRIVILEGED = "nobody"
TITLE = "记事本"


def share_with_everyone(folder):
    """Lets every user read folder and everything below it (the checkout may be private to root)."""
    for root, dirs, files in os.walk(folder):
        os.chmod(root, stat.S_IMODE(os.stat(root).st_mode) | 0o755)
        for name in files:
            path = os.path.join(root, name)
            if not os.path.islink(path):
                os.chmod(path, stat.S_IMODE(os.stat(path).st_mode) | 0o444)


def run_again_unprivileged():
    if shutil.which("setpriv") is None:
        harness.skip("setpriv is not installed, and root cannot stand for a user without write access")
    try:
        user = pwd.getpwnam(UNPRIVILEGED)
    except KeyError:
        harness.skip("there is no user %r to run the programs as" % UNPRIVILEGED)
    if not os.path.isdir(harness.APP_DIR):
        harness.skip("NIMBO_TEST_APP_DIR is not set to a built application folder")
    # The user may not reach into the checkout, so the application folder, the demo portal next to it and
    # these scripts are staged where it can read them, with a home of its own.
    stage = tempfile.mkdtemp(prefix="nimbo-e2e-stage-")
    try:
        app = os.path.join(stage, "build", "app")
        shutil.copytree(harness.APP_DIR, app, symlinks=True)
        if os.path.isdir(harness.PORTAL_DIR):
            shutil.copytree(harness.PORTAL_DIR, os.path.join(stage, "build", "portal"), symlinks=True)
        scripts = os.path.join(stage, "e2e")
        shutil.copytree(os.path.dirname(os.path.abspath(__file__)), scripts,
                        ignore=shutil.ignore_patterns("__pycache__"))
        home = os.path.join(stage, "home")
        os.mkdir(home)
        share_with_everyone(stage)
        os.chown(home, user.pw_uid, user.pw_gid)
        env = dict(os.environ, HOME=home, NIMBO_TEST_APP_DIR=app, PYTHONPATH=scripts)
        command = ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid, "--clear-groups",
                   "dbus-run-session", "--", sys.executable, os.path.join(scripts, os.path.basename(__file__))]
        return subprocess.call(command, cwd="/", env=env)
    finally:
        shutil.rmtree(stage, ignore_errors=True)


def set_writable(folder, writable):
    """Adds or removes every write bit below folder (the folder itself last when removing)."""
    def change(path):
        mode = stat.S_IMODE(os.lstat(path).st_mode)
        os.chmod(path, mode | stat.S_IWUSR if writable else mode & ~0o222)
    if writable:
        change(folder)
    for root, dirs, files in os.walk(folder, topdown=writable):
        for name in dirs + files:
            path = os.path.join(root, name)
            if not os.path.islink(path):
                change(path)
    if not writable:
        change(folder)


def snapshot(folder):
    """Every entry below folder with its kind, size and modification time."""
    entries = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            entries[os.path.relpath(path, folder)] = (stat.S_IFMT(info.st_mode), info.st_size, info.st_mtime_ns)
    return entries


def db_rows(path, sql):
    script = "PRAGMA key='mopa7468';\n.mode list\n.separator |\n" + sql + ";\n"
    out = subprocess.run(["sqlcipher", path], input=script, capture_output=True, text=True, timeout=20)
    return [line for line in out.stdout.splitlines() if line and line != "ok"]


def write_shortcut(path, url):
    with open(path, "wb") as f:
        f.write(("[InternetShortcut]\r\nURL=%s\r\n" % url).encode("gbk"))


def stop(process):
    """Ends a program the way the session's end does, and waits for it."""
    process.send_signal(signal.SIGTERM)
    process.wait(timeout=30)


def check(s, data):
    import test_tools_support as support

    config = os.path.join(data, "config.ini")
    favorites = os.path.join(data, "Favorites.db")
    write_shortcut(os.path.join(s.env["NIMBO_FAVORITES_DIR"], "News.url"), "http://news.example/")
    url = support.demo_app_url(s, own_page=True)
    icon = os.path.join(s.root, "deskNimbo.bmp")
    support.write_bmp(icon)
    program_folder = snapshot(s.app)

    shell = s.start("DesktopNimbo")
    s.wait_window("FrmShow-DeskNimbo", timeout=60)
    # The first start filled the folder from the shipped data, then imported the favourites into it once.
    harness.wait_until(lambda: s.read_ini("Fav", "IsFirst", path=config) == "0", timeout=60,
                       what="the favourites imported into the user's folder")
    assert db_rows(favorites, "select ClassName, FavUrl from Fav") == ["news|http://news.example/"], \
        db_rows(favorites, "select * from Fav")
    assert os.path.isfile(os.path.join(data, "Search.db")), os.listdir(data)
    assert not os.path.exists(os.path.join(data, "App.db")), "App.db is read from the program folder"

    # A runner, started from the program folder, adds its application to the tools in the user's folder.
    runner = s.start("Webkiosk", "surl=%s;nwidth=560;nheight=460;stitle=%s;sIco=%s" % (url, TITLE, icon))
    s.wait_window(TITLE + "-Nimbo桌面", timeout=60)
    button = support.find_accessible("Webkiosk", "push button", "添加收藏", timeout=60)
    support.press(button)
    harness.wait_until(lambda: s.read_ini("Tools", "ItemCount", path=config) == "1", timeout=20,
                       what="the tool written to the user's config.ini")
    with open(os.path.join(data, "toolimgs", TITLE + ".bmp"), "rb") as copied, open(icon, "rb") as original:
        assert copied.read() == original.read(), "the tool's picture was not copied into the user's folder"
    assert support.post_window_message(s, "FrmWebkioskNimbo", support.MSG_CLOSE) == 1
    runner.wait(timeout=30)
    stop(shell)

    # The next start finds everything where the first left it.
    shell = s.start("DesktopNimbo")
    s.wait_window("FrmShow-DeskNimbo", timeout=60)
    assert s.read_ini("Tools", "ItemName0", path=config) == TITLE, open(config, "rb").read()
    assert s.read_ini("Fav", "IsFirst", path=config) == "0"
    assert db_rows(favorites, "select count(*) from Fav") == ["1"], "the favourites were imported again"
    stop(shell)

    changed = sorted(set(snapshot(s.app).items()) ^ set(program_folder.items()))
    assert not changed, "the programs changed their read-only folder: %r" % changed

    # Everything the programs made in the user's folder is the user's alone: folders 0700, files 0600.
    shared = []
    for root, dirs, files in os.walk(data):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            if not stat.S_ISLNK(info.st_mode) and stat.S_IMODE(info.st_mode) & 0o077:
                shared.append((os.path.relpath(path, data), oct(stat.S_IMODE(info.st_mode))))
    if stat.S_IMODE(os.lstat(data).st_mode) & 0o077:
        shared.append((".", oct(stat.S_IMODE(os.lstat(data).st_mode))))
    assert not shared, "open to others in the user's folder: %r" % shared


def main():
    if os.geteuid() == 0:
        return run_again_unprivileged()
    harness.need("sqlcipher")
    with harness.Session(window_manager=True) as s:
        # Chromium's own sandbox needs privileges this user may not have in a container.
        s.env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        data = os.path.join(s.env["XDG_DATA_HOME"], "nimbo-desktop")
        set_writable(s.app, False)
        try:
            check(s, data)
        finally:
            set_writable(s.app, True)  # so the session can remove its copy
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
