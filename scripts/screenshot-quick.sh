#!/usr/bin/env bash
# Makes docs/screenshot-quick.png, the README's picture of the quick launcher, by running its end-to-end test
# (a private Xvfb, the built application folder in build/app) with a screenshot of the palette.
set -euo pipefail
cd "$(dirname "$0")/.."
NIMBO_TEST_APP_DIR="$PWD/build/app" NIMBO_SOURCE_DIR="$PWD" PYTHONPATH="$PWD/tests/e2e" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PYTHONDONTWRITEBYTECODE=1 NIMBO_QUICK_SCREENSHOT="$PWD/docs/screenshot-quick.png" \
  dbus-run-session -- /usr/bin/python3 tests/e2e/test_quick_launcher.py
