#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang into build-fuzz/, replays each seed corpus, then fuzzes
# each target for NIMBO_FUZZ_SECONDS (30 by default). Exits non-zero when any input crashes a target, hangs
# it, leaks, or breaks one of its properties; the inputs that did are kept in build-fuzz/findings/.
# The repository is never written to: new inputs go to a temporary corpus that is removed at the end.
#   scripts/fuzz.sh [target ...]     (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The builds are configured by the presets in CMakePresets.json, which use Ninja; without ninja CMake picks
# its usual generator (CMAKE_GENERATOR, else make).
generator=()
command -v ninja >/dev/null || generator=(-G "${CMAKE_GENERATOR:-Unix Makefiles}")
# The fuzz preset: NIMBO_FUZZ with CC=clang CXX=clang++, RelWithDebInfo.
[ -f build-fuzz/CMakeCache.txt ] || cmake --preset fuzz "${generator[@]}"
cmake --build --preset fuzz --parallel "$(nproc)"

seconds="${NIMBO_FUZZ_SECONDS:-30}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ini_text runner_argument hotkey_text bookmark_html chromium_bookmarks chromium_session desktop_entry quick_match)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="$PWD/build-fuzz/findings"
mkdir -p "$findings"

# Every input gets 10 s (a parse of a few kilobytes takes milliseconds, so more is a hang) and 2 GB.
limits=(-timeout=10 -rss_limit_mb=2048)
failed=()
for target in "${targets[@]}"; do
  program="build-fuzz/fuzz/fuzz_$target"
  seeds="tests/fuzz/corpus/$target"
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  mkdir -p "$findings/$target" "$work/$target"

  echo "== $target: seed corpus"
  if ! "$program" "${limits[@]}" -runs=0 -artifact_prefix="$findings/$target/" "$seeds" >"$work/$target.seeds.log" 2>&1; then
    tail -n 40 "$work/$target.seeds.log"
    failed+=("$target (seed corpus)")
    continue  # fuzzing would only find the same input again
  fi

  echo "== $target: fuzzing for ${seconds}s"
  # New inputs go to the first folder, the temporary one; the seed folder is only read.
  if ! "$program" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" \
    -artifact_prefix="$findings/$target/" "$work/$target" "$seeds" >"$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log"
    failed+=("$target")
  else
    grep -h "DONE" "$work/$target.log" | tail -n 1
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in build-fuzz/findings/)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no finding"
