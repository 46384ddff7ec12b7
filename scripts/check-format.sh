#!/usr/bin/env bash
# Checks that every tracked C++ source and header is formatted as .clang-format says, and lists the ones
# that are not. Changes nothing; to fix a file run `clang-format -i FILE`.
#   scripts/check-format.sh              every tracked *.cpp and *.h
#   scripts/check-format.sh src/runner   only tracked files under the given paths
# CLANG_FORMAT picks the binary. Other major versions lay some constructs out differently, so the check
# insists on the version the tree is formatted with.
set -euo pipefail
cd "$(dirname "$0")/.."

wanted_major=14
clang_format="${CLANG_FORMAT:-}"
if [ -z "$clang_format" ]; then
  for candidate in "clang-format-$wanted_major" clang-format; do
    if command -v "$candidate" >/dev/null; then
      clang_format="$candidate"
      break
    fi
  done
fi
if [ -z "$clang_format" ] || ! command -v "$clang_format" >/dev/null; then
  echo "check-format: clang-format $wanted_major is not installed (bash scripts/install-deps.sh)" >&2
  exit 2
fi
version="$("$clang_format" --version)"
if ! [[ "$version" =~ version\ $wanted_major\. ]]; then
  echo "check-format: need clang-format $wanted_major, $clang_format is: $version" >&2
  exit 2
fi

files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(git ls-files -z -- "${@:-.}" | grep -zE '\.(cpp|h)$' || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no tracked *.cpp or *.h files under: ${*:-.}" >&2
  exit 2
fi

# One clang-format run over all files (starting one per file is slow on a busy machine); it names each
# file it would change in a "code should be clang-formatted" diagnostic.
report="$(printf '%s\0' "${files[@]}" | xargs -0 "$clang_format" --dry-run --Werror 2>&1 >/dev/null)" && status=0 || status=$?
mapfile -t unformatted < <(printf '%s\n' "$report" |
  sed -nE 's/^(.*):[0-9]+:[0-9]+: (error|warning): code should be clang-formatted.*/\1/p' | sort -u)

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "check-format: see the changes with '$clang_format --dry-run FILE', apply them with '$clang_format -i FILE'" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  # clang-format failed without naming a file to reformat (unreadable file, bad .clang-format, ...).
  echo "check-format: $clang_format failed:" >&2
  printf '%s\n' "$report" >&2
  exit 2
fi
echo "check-format: ${#files[@]} files formatted"
