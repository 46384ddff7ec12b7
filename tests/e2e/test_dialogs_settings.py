"""The settings dialog from the tray: "恢复默认" then "确定" stores the six defaults in config.ini and Search.db,
with every fuzzy pinyin rule off; "取消" stores nothing; a rule chosen by a screen reader is stored on "确定"."""
import harness
import test_dialogs_support as support

MENU_ITEM_ROLES = ("check menu item", "menu item")


def choose_fuzzy_rule(session, caption, shown):
    """Opens the menu of the button "模糊拼音", switches the rule called caption and leaves the menu with
    Escape, all as a screen reader user does; the button must then describe its rules as shown."""
    button = support.find("模糊拼音", ("push button", "button"))
    assert button is not None, "no button 模糊拼音"
    support.press(button)
    rule = support.find(caption, MENU_ITEM_ROLES, timeout=20)
    assert rule is not None, "the menu of 模糊拼音 shows no rule %r" % caption
    support.press(rule)
    try:
        harness.wait_until(lambda: button.description == shown, timeout=20)
    except AssertionError:
        raise AssertionError("模糊拼音 describes its rules as %r, not %r" % (button.description, shown))
    session.xdotool("key", "Escape")
    harness.wait_until(lambda: support.find(caption, MENU_ITEM_ROLES, timeout=0.2) is None, timeout=20,
                       what="the menu of 模糊拼音 closing on Escape")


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
        # The first fuzzy rules button the program builds: it must already be a menu button for a screen reader.
        choose_fuzzy_rule(session, "l = n", "l=n")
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
        fuzzy = session.read_ini("Options", "QuickFuzzy")
        assert fuzzy == "", "恢复默认 left the fuzzy rules %r" % fuzzy
        selected = session.read_ini("Search", "IsSelect", support.search_db(session))
        assert selected == "0", "IsSelect is %r" % selected

        # A second opening shows what was stored; "取消" then stores nothing, a rule just chosen included.
        before = open(session.config_path(), "rb").read()
        support.run_menu_command(session, ["设置中心", "软件设置"])
        session.wait_window("Nimbo桌面-基本设置")
        choose_fuzzy_rule(session, "l = n", "l=n")
        support.press_button("取消")
        session.wait_no_window("Nimbo桌面-基本设置")
        assert open(session.config_path(), "rb").read() == before, "cancelling changed config.ini"

        # A rule chosen and "确定": stored as the list of rules that are on.
        support.run_menu_command(session, ["设置中心", "软件设置"])
        session.wait_window("Nimbo桌面-基本设置")
        choose_fuzzy_rule(session, "in = ing", "in=ing")
        support.press_button("确定")
        support.answer_notice("修改成功")
        session.wait_no_window("Nimbo桌面-基本设置")
        stored = session.read_ini("Options", "QuickFuzzy")
        assert stored == "in-ing", "QuickFuzzy is %r, not 'in-ing'" % stored
    print("PASS")


if __name__ == "__main__":
    main()
