#!/usr/bin/env bash
# Builds the Debian package build/nimbo-desktop_<version>_<arch>.deb. It is made from the build folder's
# optimised build (-O2, no assertions), its binaries stripped, so packaging right after the tests costs no
# second compile.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The files in the package get the modes Debian expects whatever the caller's umask.
umask 022
cd build
rm -f nimbo-desktop_*.deb
cpack -G DEB
ls -l nimbo-desktop_*.deb
