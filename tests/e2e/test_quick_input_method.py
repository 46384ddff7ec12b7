"""快速启动 with a real Chinese input method: IBus and its libpinyin engine run in the test's own session and the
programs talk to it through Qt's IBus input context, as on a user's desktop. Pinyin typed into the palette's
field is composed by the engine and committed with the space bar; the text being composed runs no search; the
committed characters find the favourite named by them; Esc while composing cancels the composition and leaves
the palette open. Letters typed right after the hotkey, which the program holds until the palette has the
focus and then hands over, are composed the same way."""
import os
import subprocess
import time

import harness
import test_dialogs_support as support
from test_quick_launcher import add_favorite, install_stand_in_browser, opened

support.need_shell()
harness.need("sqlcipher", "xdg-open", "ibus-daemon", "ibus")

NAME = "百度一下"
URL = "http://www.baidu.com/nimbo"
PALETTE = "FrmQuick-DeskNimbo"
ENGINE = "libpinyin"
QT_IBUS_PLUGIN = "libibusplatforminputcontextplugin.so"


def need_input_method():
    done = subprocess.run(["qtpaths6", "--plugin-dir"], capture_output=True, text=True)
    plugins = done.stdout.strip() if done.returncode == 0 else ""
    if not os.path.exists(os.path.join(plugins, "platforminputcontexts", QT_IBUS_PLUGIN)):
        harness.skip("Qt's IBus input context plugin is not installed")
    if not os.path.exists("/usr/share/ibus/component/libpinyin.xml"):
        harness.skip("ibus-libpinyin is not installed")


class InputMethod:
    """ibus-daemon for one session, its log next to the programs' logs. It is asked to exit (which also ends
    its engine) before the session ends, and is stopped like any program of the session if it does not."""

    def __init__(self, session):
        self.session = session
        # Its own settings: nothing from the machine's dconf, and nothing left behind.
        session.env["GSETTINGS_BACKEND"] = "memory"
        log = open(os.path.join(session.root, "ibus-daemon.log"), "ab")
        self.daemon = subprocess.Popen(["ibus-daemon", "--verbose", "--panel=disable", "--emoji-extension=disable"],
                                       env=session.env, stdout=log, stderr=subprocess.STDOUT, cwd=session.root)
        session.procs.append(self.daemon)
        session.env["IBUS_ADDRESS"] = harness.wait_until(self.address, timeout=30, what="ibus-daemon on its bus")
        harness.wait_until(lambda: ENGINE in (self.ibus("list-engine") or ""), timeout=30,
                           what="the %s engine in ibus's list" % ENGINE)
        # The engine's process may take its time to start on a loaded machine: asked until it is the one in use.
        harness.wait_until(lambda: self.ibus("engine", ENGINE) is not None and self.ibus("engine") == ENGINE,
                           timeout=60, step=1.0, what="ibus switched to %s" % ENGINE)
        session.env["QT_IM_MODULE"] = "ibus"

    def address(self):
        """Where the daemon listens; until it does, "ibus address" answers "(null)"."""
        answer = self.ibus("address") or ""
        return answer if answer.startswith("unix:") else None

    def ibus(self, *args):
        try:
            done = subprocess.run(["ibus"] + list(args), env=self.session.env, capture_output=True, text=True,
                                  timeout=20)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout.strip() if done.returncode == 0 else ""

    def close(self):
        if self.daemon.poll() is None:
            self.ibus("exit")
            try:
                self.daemon.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass


def field_text(timeout=10):
    """The field's text, or None while the palette is hidden."""
    node = support.find("搜索", ("text", "entry", "editbar"), timeout)
    if node is None:
        return None
    text = node.queryText()
    return text.getText(0, text.characterCount)


def result_names():
    results = support.find("结果", None, 10)
    assert results is not None, "no list named 结果 in the palette"
    return [child.name for child in results if child is not None]


def chinese(text):
    return bool(text) and all("\u4e00" <= c <= "\u9fff" for c in text)


def wait_for(predicate, what, state, timeout=20):
    """As harness.wait_until, saying on failure what state() shows then."""
    try:
        return harness.wait_until(predicate, timeout=timeout, what=what)
    except AssertionError as e:
        raise AssertionError("%s: %s" % (e, state())) from None


def wait_committed(expected=None):
    """The field holding what the engine committed: Chinese characters only, or exactly expected."""
    holds = (lambda t: t == expected) if expected else chinese
    wait_for(lambda: holds(field_text(1)), "the field holding the committed %s" % (expected or "characters"),
             lambda: "it holds %r" % field_text(1))
    return field_text()


def wait_found(text):
    assert text in NAME, "the engine committed %r for \"baidu\", which is not part of %s" % (text, NAME)
    wait_for(lambda: any(NAME in n for n in result_names()), "the favourite %s listed for %r" % (NAME, text),
             lambda: "the list holds %r" % result_names(), timeout=15)


def open_palette(s):
    s.xdotool("key", "ctrl+alt+space", check=True)
    s.wait_window(PALETTE, timeout=15)
    harness.wait_until(lambda: field_text() == "", timeout=10, what="an empty field")


def main():
    need_input_method()
    with harness.Session(tray=True) as s:
        ime = InputMethod(s)
        try:
            check(s)
        finally:
            ime.close()
    print("ok")


def check(s):
    s.write_config("[Options]\nHotKey=Ctrl+Alt+M\nQuickKey=Ctrl+Alt+Space\nIsShowFu=1\n[Fav]\nIsFirst=0\n"
                   "[Update]\nIsFirst=0\n")
    add_favorite(s, NAME, URL)
    record = install_stand_in_browser(s)
    support.start_desktop(s)
    s.wait_window("FrmShow-DeskNimbo")

    # Typed once the palette is up: while the engine composes, the field's text and the list stay as they were;
    # the space bar commits the first candidate, which is looked for.
    open_palette(s)
    shown_empty = result_names()
    s.xdotool("type", "--delay", "60", "baidu", check=True)
    time.sleep(1.5)  # a search run by the composed letters would have shown by now
    assert field_text() == "", "the text being composed reached the field as %r" % field_text()
    assert result_names() == shown_empty, "the text being composed ran a search: %r" % result_names()
    s.xdotool("key", "space", check=True)
    committed = wait_committed()
    wait_found(committed)
    # Nothing is composed now: Esc is the palette's again.
    s.xdotool("key", "Escape", check=True)
    harness.wait_until(lambda: not s.windows(PALETTE), timeout=10, what="the palette hidden by Esc")

    # Esc while composing drops the composition and keeps the palette: the next pinyin is composed afresh.
    open_palette(s)
    s.xdotool("type", "--delay", "60", "baidu", check=True)
    s.xdotool("key", "Escape", check=True)
    s.xdotool("type", "--delay", "60", "baidu", check=True)
    s.xdotool("key", "space", check=True)
    wait_for(lambda: not s.windows(PALETTE) or chinese(field_text(1)), "the field holding the committed characters",
             lambda: "it holds %r" % field_text(1))
    assert s.windows(PALETTE), "Esc while composing hid the palette"
    assert field_text() == committed, "after Esc the next \"baidu\" committed %r, not %r: the composition " \
        "was kept" % (field_text(), committed)
    s.xdotool("key", "Escape", check=True)
    harness.wait_until(lambda: not s.windows(PALETTE), timeout=10, what="the palette hidden by Esc")

    # Typed 5 ms apart right after the hotkey: the held letters go through the engine too, none lost.
    s.xdotool("key", "ctrl+alt+space", "type", "--delay", "5", "baidu", check=True)
    s.xdotool("key", "space", check=True)
    s.wait_window(PALETTE, timeout=15)
    wait_committed(committed)
    wait_found(committed)
    s.xdotool("key", "Return", check=True)
    harness.wait_until(lambda: URL in opened(record), timeout=20,
                       what="the stand-in browser opening %s (it saw %r)" % (URL, opened(record)))
    harness.wait_until(lambda: not s.windows(PALETTE), timeout=10, what="the palette hidden after Enter")


if __name__ == "__main__":
    main()
