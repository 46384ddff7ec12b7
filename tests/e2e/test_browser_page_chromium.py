"""Quick add of the page shown in Chromium (a fresh profile, first-run pages off, no accessibility flag):
the address comes from the browser's own profile files. The page under the resting pointer, then the page
the same tab navigates to, then a new tab's page of the same title; another program's window under the
pointer changes nothing."""
import os
import sys

import harness
import real_browsers as rb

CHROMIUM = rb.chromium_program()
if not CHROMIUM:
    harness.skip("chromium is not installed")
harness.need("xmessage", "dbus-send")

import browser_pages as bp  # noqa: E402  (pyatspi only once we know the test runs)


def main():
    with harness.Session() as s:
        pages = os.path.join(s.root, "pages")
        bp.write_pages(pages)
        server = harness.PortalServer(pages)
        try:
            s.start("DesktopNimbo")
            bp.floating_window(s)
            s.background(rb.chromium_command(CHROMIUM, os.path.join(s.root, "chromium-profile"),
                                             server.url + "first.html"))
            window, loaded = bp.browser_window(s, bp.FIRST_TITLE)
            bp.rest_on_page(s, window)
            bp.quick_add_offers(s, bp.FIRST_TITLE, server.url + "first.html", since=loaded)

            rb.go_to(s, window, server.url + "second.html")
            _, loaded = bp.browser_window(s, bp.SECOND_TITLE)
            bp.rest_on_page(s, window)
            bp.quick_add_offers(s, bp.SECOND_TITLE, server.url + "second.html", since=loaded)

            # A new tab with a page of the same title: the tab that is shown counts.
            s.xdotool("windowactivate", "--sync", window)
            s.xdotool("key", "--clearmodifiers", "ctrl+t")
            bp.browser_window(s, "New Tab")
            rb.go_to(s, window, server.url + "second-copy.html")
            bp.browser_window(s, bp.SECOND_TITLE)
            bp.rest_on_page(s, window)
            bp.quick_add_offers(s, bp.SECOND_TITLE, server.url + "second-copy.html")

            other, other_window = bp.another_window(s)
            bp.rest_on_page(s, other_window)
            bp.quick_add_offers(s, bp.SECOND_TITLE, server.url + "second-copy.html", timeout=3)
            other.terminate()
        finally:
            server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
