#!/usr/bin/env bash
# The Windows build's tests under wine: the unit suites, the same pictures as the native build
# on every input file, and a session played in the window.
#   tests/windows/run.sh NATIVE_BUILD WINDOWS_BUILD
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../tools/windows/wine.bash"
ctest --test-dir "$2" --output-on-failure -j "$(nproc)"
bash "$here/hashes.sh" "$1" "$2"
bash "$here/session.sh" "$1" "$2"
