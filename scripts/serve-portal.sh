#!/usr/bin/env bash
# Serves the bundled demo portal on 127.0.0.1: the portal on port 8765 and the download mirror on 8766
# (the same files). Runs in the foreground; stop it with Ctrl+C.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)/resources/portal"
python3 -m http.server 8766 --bind 127.0.0.1 --directory "$root" >/dev/null 2>&1 &
mirror=$!
trap 'kill $mirror 2>/dev/null' EXIT
python3 -m http.server 8765 --bind 127.0.0.1 --directory "$root"
