"""The global hotkey of [Options] HotKey, pressed for real on the X server, opens the main window."""
import time

import harness


def main():
    with harness.Session() as s:
        s.write_config("[Options]\nHotKey=Ctrl+Alt+M\n")
        s.start("DesktopNimbo")
        s.wait_window("FrmShow-DeskNimbo")
        time.sleep(0.5)
        assert not s.windows("FrmMain-DeskNimbo")
        s.xdotool("key", "ctrl+alt+m", check=True)
        s.wait_window("FrmMain-DeskNimbo", timeout=30)
        # Pressed again it only keeps the one main window open.
        s.xdotool("key", "ctrl+alt+m", check=True)
        time.sleep(1.0)
        assert len(s.windows("FrmMain-DeskNimbo", only_visible=False)) == 1
    print("ok")


if __name__ == "__main__":
    main()
