#!/usr/bin/env bash
# Regenerates src/desktop/logic/quick/PinyinTableData.cpp from the pinned npm packages (needs node and npm).
# The generated table is committed, so a build needs neither.
set -euo pipefail
cd "$(dirname "$0")"
npm ci --no-audit --no-fund --ignore-scripts
node generate.js ../../src/desktop/logic/quick/PinyinTableData.cpp
clang-format -i ../../src/desktop/logic/quick/PinyinTableData.cpp
