#!/usr/bin/env bash
# Builds the unit and widget tests with AddressSanitizer, LeakSanitizer and UBSan into build-asan/ and runs
# them there. Any sanitizer report fails the test that hit it, and so this script.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/install-deps.sh
# Let ccache reuse objects between checkouts in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

# halt_on_error/abort_on_error: the first finding ends the process with a signal, which ctest counts as a
# failure even where a test would have gone on and passed.
# detect_leaks: LeakSanitizer runs at exit. detect_stack_use_after_return catches a pointer to a dead stack
# frame (a lambda capturing a local by reference and run later from the event loop is the usual way here).
# check_initialization_order/strict_init_order: a static initialiser of ours that reads a global of another
# file before that file's initialisers ran (an order the linker may change at any time).
# The options hold for the build too: the data and picture generators it runs are sanitized as well.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:allocator_may_return_null=0:print_summary=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1:report_error_type=1"
# Leaks proven to be inside Qt or system libraries only; each entry says why.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0:report_objects=1"
# Qt's libraries have no frame pointers, so a report's stack stops at the first Qt frame. For the whole stack
# of a leak, run the test again by hand with ASAN_OPTIONS=fast_unwind_on_malloc=0 (many times slower).
# The sanitizer has printed the stack already; QTest's own crash handler would attach a debugger for another.
export QTEST_DISABLE_STACK_TRACE=1

# The builds are configured by the presets in CMakePresets.json, which use Ninja; without ninja CMake picks
# its usual generator (CMAKE_GENERATOR, else make).
generator=()
command -v ninja >/dev/null || generator=(-G "${CMAKE_GENERATOR:-Unix Makefiles}")
# The asan preset: NIMBO_SANITIZE in a Debug build at -O1 (assertions on, tests still fast enough).
[ -f build-asan/CMakeCache.txt ] || cmake --preset asan "${generator[@]}"
cmake --build --preset asan --parallel "$(nproc)"

cd build-asan
# Reports go to files named after the program, so that a helper program a test starts (whose output the test
# may not show) is caught too: any report fails the run, whatever the test made of it.
reports="$PWD/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$reports/asan:log_exe_name=1"
export UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$reports/ubsan:log_exe_name=1"
status=0
# The web-engine and end-to-end tests are not built in this configuration; -LE keeps them out should a
# label be shared. The sanitized tests are CPU-bound, so they run one per core.
ctest --output-on-failure --timeout 600 --parallel "$(nproc)" -L 'unit|widget' -LE 'webengine|e2e' "$@" ||
  status=$?
found=("$reports"/*)
if [ -e "${found[0]}" ]; then
  for report in "${found[@]}"; do
    echo "===== ${report#"$PWD"/}"
    cat "$report"
  done
  echo "sanitize: ${#found[@]} sanitizer report(s) above" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
