#!/usr/bin/env bash
# Installs what is needed, builds, serves the bundled demo portal and runs Nimbo桌面 against it.
# Without a display the program runs under a private Xvfb, a screenshot is saved and the run ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# The program writes its settings, favourites and tools into its own folder. The demo runs a copy of the
# built application folder, so build/app stays as the build made it (the tests check the shipped files);
# the copy keeps the user's settings, favourites and tools from one run to the next.
app="$(pwd)/build/demo-app"
kept="$(pwd)/build/demo-kept"
rm -rf "$kept"
mkdir -p "$kept"
for item in config.ini Favorites.db toolimgs; do
  [ -e "$app/$item" ] && mv "$app/$item" "$kept/"
done
rm -rf "$app"
cp -a build/app "$app"
for item in config.ini Favorites.db toolimgs; do
  if [ -e "$kept/$item" ]; then
    rm -rf "${app:?}/$item"
    mv "$kept/$item" "$app/"
  fi
done
rm -rf "$kept"

# The build's copy of the demo portal: its release manifest is signed with the build's demo update key.
# The portal server also takes the feedback page's form and keeps each one as a line of
# build/demo-feedback.jsonl; the mirror only serves the files.
root="$(pwd)/build/portal"
python3 scripts/demo_portal.py --root "$root" --port 8765 --feedback "$(pwd)/build/demo-feedback.jsonl" \
  --quiet >/dev/null 2>&1 &
portal=$!
python3 scripts/demo_portal.py --root "$root" --port 8766 --quiet >/dev/null 2>&1 &
mirror=$!
pids=("$portal" "$mirror")
cleanup() { kill "${pids[@]}" 2>/dev/null || true; }
trap cleanup EXIT
sleep 0.5

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Nimbo桌面 runs; quit it from its tray menu (退出)."
  "$app/DesktopNimbo" show
  exit 0
fi

# No display: a private X server with a window manager and a tray host, then a screenshot.
shot="$(pwd)/build/screenshot.png"
# The demo run keeps to a scratch folder: the shipped settings ask for autostart, which must not land in the
# user's own session, and the guard, wake and web profiles stay apart from a copy the user may be running.
scratch="$(pwd)/build/demo-home"
rm -rf "$scratch"
mkdir -p "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
Xvfb :77 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:77
sleep 1
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
"$app/DesktopNimbo" show &
app=$!
pids+=("$app")
sleep 8
import -window root "$shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
echo "No display here: Nimbo桌面 ran under Xvfb; its screen was saved to $shot"
