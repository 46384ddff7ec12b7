"""The about dialog from the tray shows the version the program wrote at its start, and "关闭" closes it."""
import harness
import test_dialogs_support as support


def main():
    support.need_shell()
    with harness.Session(tray=True) as session:
        session.write_config("[Update]\nIsFirst=1\nVer=V0.0.0.1\n")
        support.write_search_db(session)
        support.start_desktop(session)

        support.run_menu_command(session, ["关于我们"])
        session.wait_window("Nimbo桌面-关于我们")
        version = support.find("V1.0.0.0", ("label",))
        assert version is not None, "the about dialog does not show V1.0.0.0"
        assert support.find(session.portal.url, ("push button", "link", "label")) is not None, \
            "the about dialog does not show the portal address"
        support.press_button("关闭")
        session.wait_no_window("Nimbo桌面-关于我们")
    print("PASS")


if __name__ == "__main__":
    main()
