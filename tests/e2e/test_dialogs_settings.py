"""The settings dialog from the tray: "恢复默认" then "确定" stores the six defaults in config.ini and Search.db."""
import harness
import test_dialogs_support as support


def main():
    support.need_shell()
    with harness.Session(tray=True) as session:
        session.write_config("\n".join([
            "[Options]", "IsShowFu=0", "IsUpdate=0", "HotKey=Shift+F12", "IsHideOrClosePro=0", "RunSoftFlag=0",
            "[Update]", "IsFirst=1",
        ]))
        support.write_search_db(session, count=3, selected=2)
        support.start_desktop(session)

        support.run_menu_command(session, ["设置中心", "软件设置"])
        session.wait_window("Nimbo桌面-基本设置")
        support.press_button("恢复默认")
        support.press_button("确定")
        text = support.answer_notice("修改成功")
        assert "修改成功，软件将在下次重启后功能生效！" in text, text
        session.wait_no_window("Nimbo桌面-基本设置")

        expected = {"IsShowFu": "1", "IsUpdate": "1", "HotKey": "Ctrl+Alt+M", "IsHideOrClosePro": "1",
                    "RunSoftFlag": "1"}
        for key, value in expected.items():
            stored = session.read_ini("Options", key)
            assert stored == value, "%s is %r, not %r" % (key, stored, value)
        selected = session.read_ini("Search", "IsSelect", support.search_db(session))
        assert selected == "0", "IsSelect is %r" % selected

        # A second opening shows what was stored; "取消" then stores nothing.
        before = open(session.config_path(), "rb").read()
        support.run_menu_command(session, ["设置中心", "软件设置"])
        session.wait_window("Nimbo桌面-基本设置")
        support.press_button("取消")
        session.wait_no_window("Nimbo桌面-基本设置")
        assert open(session.config_path(), "rb").read() == before, "cancelling changed config.ini"
    print("PASS")


if __name__ == "__main__":
    main()
