"""Quick add of the page shown in Firefox ESR (a fresh profile, first-run pages off): the title and address
of the page under the resting pointer, then of the page the same tab navigates to; another program's window
under the pointer changes nothing."""
import os
import sys

import harness
import real_browsers as rb

harness.need("firefox-esr", "dbus-send", "xmessage")

import browser_pages as bp  # noqa: E402  (pyatspi only once we know the test runs)


def main():
    with harness.Session() as s:
        bp.enable_accessibility(s)
        pages = os.path.join(s.root, "pages")
        bp.write_pages(pages)
        server = harness.PortalServer(pages)
        try:
            s.start("DesktopNimbo")
            bp.floating_window(s)
            s.background(rb.firefox_command(os.path.join(s.root, "firefox-profile"), server.url + "first.html"))
            window, loaded = bp.browser_window(s, bp.FIRST_TITLE)
            bp.rest_on_page(s, window)
            bp.quick_add_offers(s, bp.FIRST_TITLE, server.url + "first.html", since=loaded)

            # The same tab goes on to the second page.
            rb.go_to(s, window, server.url + "second.html")
            _, loaded = bp.browser_window(s, bp.SECOND_TITLE)
            bp.rest_on_page(s, window)
            bp.quick_add_offers(s, bp.SECOND_TITLE, server.url + "second.html", since=loaded)

            # Another program's window under the pointer: the second page stays offered.
            other, other_window = bp.another_window(s)
            bp.rest_on_page(s, other_window)
            bp.quick_add_offers(s, bp.SECOND_TITLE, server.url + "second.html", timeout=3)
            other.terminate()
        finally:
            server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
