"""End-to-end harness: the real programs from a copied application folder under Xvfb.

A Session owns a private X display (Xvfb, optionally openbox and a tray host), a private copy of the
application folder, private per-user folders (home, runtime, config, data) and the demo portal served on
loopback. Nothing of the real user's desktop or files is touched.
"""
import contextlib
import functools
import http.server
import os
import re
import shutil
import signal
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

APP_DIR = os.environ.get("NIMBO_TEST_APP_DIR", "")
SOURCE_DIR = os.environ.get("NIMBO_SOURCE_DIR", "")
# The build's copy of the demo portal, next to the application folder: its release manifest is signed.
PORTAL_DIR = os.path.join(os.path.dirname(APP_DIR.rstrip("/")), "portal") if APP_DIR else ""


def skip(reason):
    """Exit the way ctest counts as skipped (SKIP_RETURN_CODE 77)."""
    print("SKIP:", reason)
    raise SystemExit(77)


def need(*programs):
    for p in programs:
        if shutil.which(p) is None:
            skip(p + " is not installed")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PortalServer:
    """The demo portal on 127.0.0.1 on a free port, in a background thread."""

    def __init__(self, root):
        handler = functools.partial(QuietHandler, directory=root)
        socketserver.TCPServer.allow_reuse_address = True
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Session:
    def __init__(self, window_manager=True, tray=False, portal=True, wayland=False, screen="1280x800",
                 compositor=False):
        """wayland: a headless Weston compositor with XWayland stands in for Xvfb and openbox, and the
        programs see a Wayland session (WAYLAND_DISPLAY set, no QT_QPA_PLATFORM); DISPLAY is XWayland's.
        screen: the Xvfb screen's size in pixels. compositor: xcompmgr composes the X screen, so windows
        may be translucent."""
        self.screen_size = screen
        self.expected_warnings = list(EXPECTED_WARNINGS)
        if not APP_DIR or not os.path.isdir(APP_DIR):
            skip("NIMBO_TEST_APP_DIR is not set to a built application folder")
        need("xdotool", *(("weston", "Xwayland") if wayland else ("Xvfb",)))
        self.wayland = wayland
        self.root = tempfile.mkdtemp(prefix="nimbo-e2e-")
        self.app = os.path.join(self.root, "app")
        shutil.copytree(APP_DIR, self.app, symlinks=True)
        self.procs = []
        self.home = self._dir("home")
        runtime = self._dir("runtime")
        os.chmod(runtime, 0o700)
        self.env = dict(os.environ)
        for k in list(self.env):
            if k.startswith("NIMBO_") and k not in ("NIMBO_TEST_APP_DIR", "NIMBO_SOURCE_DIR"):
                del self.env[k]
        self.env.update({
            "HOME": self.home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": self._dir("config"),
            "XDG_DATA_HOME": self._dir("data"),
            "XDG_CACHE_HOME": self._dir("cache"),
            "NIMBO_FAVORITES_DIR": self._dir("favorites"),
            "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu",
            "LC_ALL": "C.UTF-8",
            # Qt's warnings and worse carry a mark, so that a run can tell them from the rest of the output
            # (the web engine's own log lines among them).
            "QT_MESSAGE_PATTERN": QT_MESSAGE_PATTERN,
        })
        self.env.pop("QT_QPA_PLATFORM", None)
        # The session kind decides the programs' Qt platform: the user's own session must not leak in.
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["XDG_SESSION_TYPE"] = "x11"
        if os.geteuid() == 0:
            self.env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        self.portal = None
        if portal:
            self.portal = PortalServer(PORTAL_DIR)
            for key in ("NIMBO_PORTAL_URL", "NIMBO_MIRROR_URL", "NIMBO_FEEDBACK_URL"):
                self.env[key] = self.portal.url
            self.env["NIMBO_SHOP_URL"] = self.portal.url + "shop/"
        if wayland:
            self._start_weston()
        else:
            self._start_display()
        if window_manager and not wayland:
            need("openbox")
            self.background(["openbox", "--sm-disable"])
            time.sleep(0.5)
        if compositor:
            need("xcompmgr")
            self.background(["xcompmgr"])
            time.sleep(0.5)
        if tray:
            need("trayer")
            self.background(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                             "--width", "120", "--height", "24"])
            # A program that starts before the tray host owns its selection gets no icon: wait for its panel.
            wait_until(lambda: self.xdotool("search", "--onlyvisible", "--class", "trayer"), timeout=10,
                       what="the tray host's panel")
            time.sleep(0.5)

    def _dir(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def _start_display(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen_size + "x24",
                                 "-nolisten", "tcp"], pass_fds=(write_fd,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            skip("Xvfb did not start")
        self.procs.append(xvfb)
        self.display = ":" + number
        self.env["DISPLAY"] = self.display

    def _start_weston(self):
        """Weston's own window manager handles the X windows, so no openbox. Its log names the X display
        it serves for XWayland (the first free number)."""
        log = os.path.join(self.root, "weston.log")
        self.env["XDG_SESSION_TYPE"] = "wayland"
        self.background(["weston", "--backend=headless-backend.so", "--xwayland", "--socket=wayland-nimbo",
                         "--width=1280", "--height=800", "--idle-time=0", "--log=" + log])
        pattern = re.compile(r"xserver listening on display (:\d+)")

        def listening():
            try:
                found = pattern.search(open(log, errors="replace").read())
            except FileNotFoundError:
                return None
            return found.group(1) if found else None
        try:
            self.display = wait_until(listening, timeout=15, what="Weston's XWayland display")
        except AssertionError:
            skip("Weston with XWayland did not start")
        self.env["DISPLAY"] = self.display
        self.env["WAYLAND_DISPLAY"] = "wayland-nimbo"

    def background(self, argv, **kw):
        p = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def start(self, program, *args, log=None):
        """Starts one of the two programs from the copied application folder."""
        out = open(log or os.path.join(self.root, program + ".log"), "ab")
        p = subprocess.Popen([os.path.join(self.app, program)] + list(args), env=self.env,
                             stdout=out, stderr=subprocess.STDOUT, cwd=self.root)
        self.procs.append(p)
        return p

    def run(self, program, *args, timeout=10):
        return subprocess.run([os.path.join(self.app, program)] + list(args), env=self.env,
                              capture_output=True, timeout=timeout, cwd=self.root)

    def xdotool(self, *args, check=False):
        r = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise AssertionError("xdotool %s failed: %s" % (" ".join(args), r.stderr))
        return r.stdout.strip()

    def windows(self, name, only_visible=True):
        """Windows by the internal name the programs give them for tools (the WM_CLASS instance name, such
        as "FrmMain-DeskNimbo") or by the title a user reads (a dialog's or a runner's)."""
        args = ["search", "--any"] + (["--onlyvisible"] if only_visible else []) + [
            "--classname", "--name", "^%s$" % name]
        out = self.xdotool(*args)
        return [w for w in out.split() if w]

    def wait_window(self, name, timeout=15.0, only_visible=True, count=1):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.windows(name, only_visible)
            if len(found) >= count:
                return found
            time.sleep(0.1)
        raise AssertionError("no window named %r within %.0f s" % (name, timeout))

    def wait_no_window(self, name, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.windows(name, only_visible=False):
                return
            time.sleep(0.1)
        raise AssertionError("window %r still there after %.0f s" % (name, timeout))

    def xprop(self, window, name):
        """xprop's whole text for one X property of a window (multi-line ones such as WM_NORMAL_HINTS)."""
        return subprocess.run(["xprop", "-id", str(window), name], env=self.env, capture_output=True,
                              text=True).stdout

    def window_property(self, window, name):
        """One X property of a window as xprop prints it after the "=" ("" when it is not set)."""
        out = self.xprop(window, name)
        return out.split("=", 1)[1].strip() if "=" in out else ""

    def tray_icon(self, timeout=10.0):
        """Our icon in the tray host, as (window id, centre x, centre y): a small window of DesktopNimbo
        embedded there (xdotool's search does not look inside the host, xwininfo's tree does)."""
        pattern = re.compile(r'(0x[0-9a-f]+) "DesktopNimbo": \("DesktopNimbo" "DesktopNimbo"\)\s+(\d+)x(\d+)\S*\s+'
                             r'\+(-?\d+)\+(-?\d+)')
        deadline = time.time() + timeout
        while time.time() < deadline:
            tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, capture_output=True,
                                  text=True).stdout
            for window, w, h, x, y in pattern.findall(tree):
                w, h, x, y = int(w), int(h), int(x), int(y)
                if 8 <= w <= 64 and 8 <= h <= 64 and x >= 0 and y >= 0:
                    return int(window, 16), x + w // 2, y + h // 2
            time.sleep(0.2)
        raise AssertionError("our icon did not appear in the tray host")

    def tray_icon_center(self, timeout=10.0):
        """Screen position of our icon in the tray host."""
        return self.tray_icon(timeout)[1:]

    def open_tray_menu(self):
        """Right-clicks our tray icon, as a user opens its menu. Under XWayland the compositor owns the
        pointer and ignores faked motion, so the click is sent to the icon's window itself."""
        window, x, y = self.tray_icon()
        if self.wayland:
            self.xdotool("click", "--window", str(window), "3")
        else:
            self.xdotool("mousemove", str(x), str(y), "click", "3")

    def tray_command(self, caption):
        """Chooses an item of the tray menu from the keyboard, as a user does after opening the menu: the
        first Down selects the first item, separators are skipped."""
        index = TRAY_ITEMS.index(caption)
        before = set(self.windows("DesktopNimbo"))
        self.open_tray_menu()
        time.sleep(0.8)
        keys = ["--delay", "60"] + ["Down"] * (index + 1) + ["Return"]
        if self.wayland:
            # Faked keys go to the focused window, which the compositor chooses: send them to the menu.
            menu = wait_until(lambda: sorted(set(self.windows("DesktopNimbo")) - before), timeout=5,
                              what="the tray menu")[0]
            self.xdotool("key", "--window", menu, *keys)
        else:
            self.xdotool("key", *keys)

    def screenshot(self, path, window="root"):
        subprocess.run(["import", "-display", self.display, "-window", window, path], env=self.env,
                       check=False, capture_output=True)
        return path

    def config_path(self):
        return os.path.join(self.app, "config.ini")

    def read_ini(self, section, key, path=None):
        """Profile-file read with the programs' rules (GBK, case-insensitive names, first match)."""
        path = path or self.config_path()
        try:
            data = open(path, "rb").read().decode("gbk", errors="replace")
        except FileNotFoundError:
            return ""
        current = None
        for line in data.splitlines():
            s = line.strip()
            if s.startswith("[") and "]" in s:
                current = s[1:s.index("]")].strip().lower()
            elif current == section.lower() and "=" in line:
                k, v = line.split("=", 1)
                if k.strip().lower() == key.lower():
                    v = v.strip()
                    if len(v) >= 2 and v[0] == v[-1] and v[0] in "'\"":
                        v = v[1:-1]
                    return v
        return ""

    def write_config(self, text):
        """Replaces config.ini with the given lines (GBK, CR LF)."""
        with open(self.config_path(), "wb") as f:
            f.write(text.replace("\r\n", "\n").replace("\n", "\r\n").encode("gbk"))

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                with contextlib.suppress(ProcessLookupError):
                    p.send_signal(signal.SIGTERM)
        for p in reversed(self.procs):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        if self.portal:
            self.portal.close()
        if os.environ.get("NIMBO_E2E_KEEP"):
            print("kept", self.root)
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def expect_warning(self, pattern):
        """A warning the test provokes on purpose (a regular expression searched in the message)."""
        self.expected_warnings.append(re.compile(pattern))

    def unexpected_warnings(self):
        """The warnings, criticals and fatals our programs logged that no pattern expects."""
        found = []
        for name in sorted(os.listdir(self.root)):
            if not name.endswith(".log") or name in FOREIGN_LOGS:
                continue
            with open(os.path.join(self.root, name), "rb") as f:
                for line in f.read().decode("utf-8", "replace").splitlines():
                    for mark in WARNING_MARKS:
                        if line.startswith(mark):
                            message = line[len(mark):]
                            if not any(p.search(message) for p in self.expected_warnings):
                                found.append("%s: %s%s" % (name, mark, message))
        return found

    def __enter__(self):
        return self

    def __exit__(self, exc_type, *exc):
        if exc_type is not None:
            self.print_program_logs()
            self.close()
            return False
        unexpected = self.unexpected_warnings()
        if unexpected:
            self.print_program_logs()
        self.close()
        if unexpected:
            raise AssertionError("the programs logged warnings no test expects:\n" + "\n".join(unexpected))
        return False

    def print_program_logs(self, lines=40):
        """Shows the end of each program's output, so a failed run says what the program itself reported."""
        for p in self.procs:
            args = getattr(p, "args", None)  # servers stand in the list too
            if isinstance(args, list) and args and args[0].startswith(self.app):
                state = "running" if p.poll() is None else "ended with %s" % p.returncode
                print("--- %s (%s)" % (os.path.basename(p.args[0]), state), file=sys.stderr)
        for name in sorted(os.listdir(self.root)):
            if name.endswith(".log"):
                with open(os.path.join(self.root, name), "rb") as f:
                    tail = f.read().decode("utf-8", "replace").splitlines()[-lines:]
                print("--- %s\n%s" % (name, "\n".join(tail)), file=sys.stderr)


# The tray menu's items in their order, separators left out.
TRAY_ITEMS = ["显示主窗口", "快速启动", "网站导航", "网址收藏", "时尚购物", "游戏娱乐", "常用软件", "应用宝库",
              "官方主页", "关于我们", "在线升级", "意见反馈", "设置中心", "退出"]


QT_MESSAGE_PATTERN = ("%{if-warning}qt-warning: %{endif}%{if-critical}qt-critical: %{endif}"
                      "%{if-fatal}qt-fatal: %{endif}%{message}")
WARNING_MARKS = ("qt-warning: ", "qt-critical: ", "qt-fatal: ")
# Logs of other programs a test starts, kept beside ours.
FOREIGN_LOGS = {"ibus-daemon.log"}
# What the machines the tests run on make Qt say whatever the programs do (regular expressions).
EXPECTED_WARNINGS = [re.compile(p) for p in [
]]


def wait_until(predicate, timeout=10.0, step=0.1, what="condition"):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError("%s not met within %.0f s" % (what, timeout))
