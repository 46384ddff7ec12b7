#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Nimbo桌面 needs.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
  libgl-dev libxcb1-dev libxcb-xinput-dev libx11-dev libx11-xcb-dev
  libsqlcipher-dev sqlcipher libssl-dev openssl
  python3 python3-pyatspi at-spi2-core dbus dbus-x11 python3-dbus python3-gi
  xvfb xauth openbox trayer xdotool x11-utils imagemagick xdg-utils xcompmgr
  chromium firefox-esr
  weston xwayland qt6-wayland
  fonts-wqy-zenhei qt6-translations-l10n
  ibus ibus-libpinyin  # a pinyin input method typing into the quick launcher (end-to-end)
  clang libclang-rt-14-dev
  dpkg-dev fakeroot lintian desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
