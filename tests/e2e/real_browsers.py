"""Starting real browsers with fresh profiles and driving them as a user does, for the end-to-end tests and
the probe's idle bench. Nothing happens on import."""
import os
import shutil

# A fresh Firefox profile that asks nothing on its first start.
FIREFOX_PREFERENCES = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.disabledForTesting", true);
"""


def chromium_program():
    return shutil.which("chromium") or shutil.which("chromium-browser")


def chromium_command(program, profile, url):
    """Chromium on a fresh profile; as root only without its sandbox, and without a GPU it has none."""
    flags = ["--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
             "--password-store=basic", "--disable-gpu"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return [program] + flags + [url]


def firefox_command(profile, url):
    """Firefox ESR on a fresh profile made in the folder profile."""
    os.makedirs(profile)
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(FIREFOX_PREFERENCES)
    return ["firefox-esr", "--no-remote", "--profile", profile, url]


def move_pointer(session, x, y):
    """Moves the pointer as a mouse does, in steps of relative motion: a warp (xdotool's absolute move) is no
    motion of a device, and the program follows the devices' motion. The server may accelerate a step, so
    it steps again until the pointer is there."""
    for _ in range(10):
        out = session.xdotool("getmouselocation", "--shell")
        where = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        dx, dy = x - int(where["X"]), y - int(where["Y"])
        if dx == 0 and dy == 0:
            return
        session.xdotool("mousemove_relative", "--sync", "--", str(dx), str(dy))
    raise AssertionError("the pointer did not get to %d,%d" % (x, y))


def go_to(session, window, url):
    """Types url into the address bar of the browser window's shown tab, as a user does."""
    session.xdotool("windowactivate", "--sync", window)
    session.xdotool("key", "--clearmodifiers", "ctrl+l")
    session.xdotool("type", "--delay", "20", url)
    session.xdotool("key", "Return")

