#!/usr/bin/env bash
# Part of check-package.sh, run as the unprivileged user inside its own session bus: a private Xvfb with openbox, the installed
# program started with its menu entry's command, its floating window awaited, then a second start of the
# same command after the first has ended (settings kept across restarts).
set -euo pipefail
entry=/usr/share/applications/nimbo-desktop.desktop
command="$(sed -n 's/^Exec=//p' "$entry")"
data="$HOME/.local/share/nimbo-desktop"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=x11
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do
  [ -s "$runtime/display" ] && break
  sleep 0.1
done
[ -s "$runtime/display" ] || { echo "check-installed-start: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$runtime/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)

# Generous waits on a loaded machine: the floating window normally shows within a few seconds.
wait_window() {
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --classname '^FrmShow-DeskNimbo$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "check-installed-start: the floating window did not show within 60 s; the program said:" >&2
  tail -n 40 "$runtime/program.log" >&2
  return 1
}

start() {
  # The entry's command as the menu runs it: one word, found on PATH.
  $command >>"$runtime/program.log" 2>&1 &
  pids+=($!)
}

start
wait_window
test -f "$data/config.ini" || { echo "check-installed-start: no config.ini in $data" >&2; exit 1; }
# A termination ends the program as its 退出 does; the second start finds the data folder made by the first.
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true
start
wait_window
echo "check-installed-start: the floating window showed at both starts; config.ini in $data"
