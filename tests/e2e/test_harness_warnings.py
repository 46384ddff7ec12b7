"""The end-to-end runs fail when a program logs a warning no test expects: a program made to warn (Qt's
offscreen platform refuses what the floating window asks of it) is caught, and a warning a test expects is
let through."""
import time

import harness


def warned_session():
    s = harness.Session(window_manager=False, portal=False)
    s.env["QT_QPA_PLATFORM"] = "offscreen"
    program = s.start("DesktopNimbo")
    harness.wait_until(lambda: s.unexpected_warnings(), timeout=20, what="a warning in the program's log")
    program.terminate()
    program.wait(timeout=10)
    return s


def main():
    s = warned_session()
    try:
        found = s.unexpected_warnings()
        assert any("qt-warning: This plugin does not support" in line for line in found), found
        try:
            s.__exit__(None, None, None)
        except AssertionError as caught:
            assert "warnings no test expects" in str(caught), caught
        else:
            raise AssertionError("a run with a warning nobody expects passed")
    finally:
        s.close()

    s = warned_session()
    with s:
        s.expect_warning(r"^This plugin does not support")
        s.expect_warning(r"systemTrayWindowChanged")
        time.sleep(0.5)
        assert not s.unexpected_warnings(), s.unexpected_warnings()
    print("ok")


if __name__ == "__main__":
    main()
