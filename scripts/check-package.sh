#!/usr/bin/env bash
# CI: builds the Debian package, checks it with the desktop's validators and lintian, installs it with apt,
# starts the installed program from its menu entry as an unprivileged user under Xvfb, and removes it again.
# Needs root (it installs the package); the user "nimbo-ci" is made when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "check-package: needs root to install the package" >&2
  exit 1
fi
bash scripts/package.sh
debs=(build/nimbo-desktop_*.deb)
deb="$PWD/${debs[0]}"

work="$(mktemp -d)"
cleanup() {
  if dpkg-query -W -f='${Status}' nimbo-desktop 2>/dev/null | grep -q 'install ok installed'; then
    apt-get remove -y -q nimbo-desktop >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== contents"
dpkg-deb --info "$deb"
dpkg-deb -x "$deb" "$work/root"
echo "== desktop-file-validate"
desktop-file-validate "$work/root/usr/share/applications/nimbo-desktop.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml
echo "== lintian"
lintian --fail-on error,warning --info "$deb"

echo "== install"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q "$deb"

user=nimbo-ci
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /usr/sbin/nologin "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
data="$home/.local/share/nimbo-desktop"
rm -rf "$data"
touch "$work/installed"
# The user may not reach into the checkout: its part of the check runs from the work folder.
chmod 755 "$work"
install -m 755 scripts/check-installed-start.sh "$work/"
echo "== start as $user"
(cd / && setpriv --reuid="$user" --regid="$user" --init-groups \
  env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 \
  dbus-run-session -- bash "$work/check-installed-start.sh")
test -f "$data/config.ini" || { echo "check-package: no config.ini in $data" >&2; exit 1; }
changed="$(find /usr/lib/nimbo-desktop -newer "$work/installed")"
if [ -n "$changed" ]; then
  echo "check-package: the program wrote into its program folder:" >&2
  echo "$changed" >&2
  exit 1
fi

echo "== remove"
apt-get remove -y -q nimbo-desktop
if [ -e /usr/lib/nimbo-desktop ] || [ -e /usr/bin/nimbo-desktop ]; then
  echo "check-package: files left after removal" >&2
  exit 1
fi
test -f "$data/config.ini" || { echo "check-package: removing the package took the user's data" >&2; exit 1; }
echo "check-package: the package installs, starts as $user with its data in $data, and removes cleanly"
