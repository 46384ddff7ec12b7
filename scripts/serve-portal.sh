#!/usr/bin/env bash
# Serves the bundled demo portal on 127.0.0.1: the portal on port 8765 and the download mirror on 8766
# (the same files). The portal keeps what the feedback page sends, one line each, in build/demo-feedback.jsonl.
# Runs in the foreground; stop it with Ctrl+C.
# The portal served is the build's copy (build/portal), whose release manifest is signed with the build's
# demo update key; the program accepts no unsigned manifest.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
root="$top/build/portal"
if [ ! -f "$root/Update/update.dll.sig" ]; then
  echo "serve-portal: $root is missing or unsigned; build first (bash scripts/build.sh)" >&2
  exit 1
fi
python3 "$top/scripts/demo_portal.py" --root "$root" --port 8766 --quiet >/dev/null 2>&1 &
mirror=$!
trap 'kill $mirror 2>/dev/null' EXIT
python3 "$top/scripts/demo_portal.py" --root "$root" --port 8765 --feedback "$top/build/demo-feedback.jsonl"
