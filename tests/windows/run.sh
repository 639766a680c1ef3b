#!/usr/bin/env bash
# The Windows build's tests under wine: the unit suites, the same pictures as the native build
# on every input file, a session played in the window, the programs' resources and the
# installer, and only Windows' own DLLs needed.
#   tests/windows/run.sh NATIVE_BUILD WINDOWS_BUILD
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../tools/windows/wine.bash"
ctest --test-dir "$2" --output-on-failure -j "$(nproc)"
bash "$here/hashes.sh" "$1" "$2"
bash "$here/session.sh" "$1" "$2"
bash "$here/installer.sh" "$1" "$2"

# Statically linked: the programs need only the DLLs every Windows has.
for exe in zfdk zfdk-draw zfdk-showcase; do
    others=$(x86_64-w64-mingw32-objdump -p "$2/$exe.exe" | sed -n 's/^\s*DLL Name: //p' |
        grep -viE '^(kernel32|user32|gdi32|winmm|msvcrt)\.dll$' || true)
    if [ -n "$others" ]; then
        echo "FAIL: $exe.exe needs $others"
        exit 1
    fi
    echo "PASS: $exe.exe needs only Windows' own DLLs"
done
