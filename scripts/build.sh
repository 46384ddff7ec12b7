#!/usr/bin/env bash
# Configures and builds into build/ (the application folder is build/app/).
set -euo pipefail
cd "$(dirname "$0")/.."
# Let ccache reuse objects between checkouts in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The builds are configured by the presets in CMakePresets.json, which use Ninja; without ninja CMake picks
# its usual generator (CMAKE_GENERATOR, else make).
generator=()
command -v ninja >/dev/null || generator=(-G "${CMAKE_GENERATOR:-Unix Makefiles}")
[ -f build/CMakeCache.txt ] || cmake --preset default "${generator[@]}"
cmake --build --preset default --parallel "$(nproc)"
