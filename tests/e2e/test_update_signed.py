"""The demo portal's manifest, signed by the build, is accepted: the program says it is up to date. An updater
changed on the server after its release was signed is never started: the check still tells of the new
version, refuses the changed file and starts nothing. Put back as signed, the same release starts its
updater, so the refusal comes from the check and not from a path that never starts anything."""
import os
import shutil
import subprocess

import harness
import test_dialogs_support as support

BUILD_DIR = os.path.dirname(harness.APP_DIR.rstrip("/"))
SIGN_UPDATE = os.path.join(BUILD_DIR, "bin", "sign-update")
DEMO_KEY = os.path.join(BUILD_DIR, "update-demo-key", "private.pem")
NEW_VERSION = "发现新版本"
UP_TO_DATE = "不需要升级"


def updater(marker):
    """A stand-in updater that leaves a mark when it runs."""
    return ("#!/bin/sh\ntouch '%s'\n" % marker).encode()


def publish_release(update_dir, updater_body):
    """A new release of one file, signed with the build's demo key, as a publisher runs sign-update."""
    with open(os.path.join(update_dir, "Update"), "wb") as f:
        f.write(updater_body)
    support.write_file(os.path.join(update_dir, "update.dll"),
                       ["[Update]", "Ver=V9.9.9.9", "Count=1", "Item0=Update"])
    subprocess.run([SIGN_UPDATE, os.path.join(update_dir, "update.dll"), DEMO_KEY], check=True)


def check_for_update(session, expected):
    support.run_menu_command(session, ["在线升级"])
    text = support.answer_notice(expected, timeout=30)
    assert expected in text, text
    # The tray menu is driven from the keyboard: the next one must not open while the notice still has focus.
    session.wait_no_window("提示")


def main():
    support.need_shell()
    if not (os.path.exists(SIGN_UPDATE) and os.path.exists(DEMO_KEY)):
        harness.skip("this build has no demo update key (NIMBO_UPDATE_PUBLIC_KEY names a real one)")
    with harness.Session(tray=True, portal=False) as session:
        root = os.path.join(session.root, "portal")
        shutil.copytree(harness.PORTAL_DIR, root)
        update_dir = os.path.join(root, "Update")
        genuine_ran = os.path.join(session.root, "genuine-updater-ran")
        tampered_ran = os.path.join(session.root, "tampered-updater-ran")
        genuine = updater(genuine_ran)

        portal = harness.PortalServer(root)
        try:
            for key in ("NIMBO_PORTAL_URL", "NIMBO_MIRROR_URL", "NIMBO_FEEDBACK_URL"):
                session.env[key] = portal.url
            session.env["NIMBO_SHOP_URL"] = portal.url + "shop/"
            session.write_config("[Update]\nIsFirst=1\nVer=V0.0.0.1\n")
            support.write_search_db(session)
            support.start_desktop(session)

            check_for_update(session, UP_TO_DATE)

            publish_release(update_dir, genuine)
            # Somebody with the server (or standing in for it) swaps the updater after the release was signed.
            with open(os.path.join(update_dir, "Update"), "wb") as f:
                f.write(updater(tampered_ran))
            check_for_update(session, NEW_VERSION)
            installed = os.path.join(session.app, "Update", "Update")
            assert not os.path.exists(installed), "the tampered updater was stored in the update folder"

            with open(os.path.join(update_dir, "Update"), "wb") as f:
                f.write(genuine)
            check_for_update(session, NEW_VERSION)
            harness.wait_until(lambda: os.path.exists(genuine_ran), timeout=15,
                               what="the updater as signed starting")
            # One check runs at a time, so the refused one had ended, start included, before this one began.
            assert not os.path.exists(tampered_ran), "the tampered updater was started"
        finally:
            portal.close()
    print("PASS")


if __name__ == "__main__":
    main()
