#!/usr/bin/env bash
# The Windows build's libretro core shows the very same pictures as the native game: every input
# file loaded as content into the .dll, in the tests' own frontend built for Windows, under
# wine, gives the native build's frame hashes line for line; and the .dll needs only Windows'
# own DLLs.
#   tests/windows/libretro.sh NATIVE_BUILD WINDOWS_BUILD [CORE]   (CORE: an installed .dll)
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../tools/windows/wine.bash"
native=$(realpath "$1")
windows=$(realpath "$2")
core=$(realpath "${3:-$windows/libretro/zfdk_libretro.dll}")
root=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
others=$(x86_64-w64-mingw32-objdump -p "$core" | sed -n 's/^\s*DLL Name: //p' |
    grep -viE '^(kernel32|user32|gdi32|winmm|shell32|ole32|msvcrt)\.dll$' || true)
if [ -n "$others" ]; then
    echo "FAIL: $(basename "$core") needs $others"
    failed=1
else
    echo "PASS: $(basename "$core") needs only Windows' own DLLs"
fi

for input in "$root"/demo/demo.input "$root"/tests/e2e/inputs/*.input; do
    name=$(basename "$input" .input)
    "$native/game/zfdk" --headless --input "$input" --frame-hashes "$work/n.hashes" \
        >/dev/null 2>&1 || true
    pictures=$(wc -l <"$work/n.hashes")
    rm -f "$work/w.hashes"
    if [ "$pictures" -gt 0 ] && wine "$windows/zfdk-retro-hashes.exe" "$core" "$input" \
        "$pictures" "$work/w.hashes" && cmp -s "$work/n.hashes" "$work/w.hashes"; then
        echo "PASS: core, $name: $pictures pictures as the native game's"
    else
        echo "FAIL: core, $name: the pictures differ from the native game's"
        [ -f "$work/w.hashes" ] && { diff "$work/n.hashes" "$work/w.hashes" | head -4 || true; }
        failed=1
    fi
done
exit $failed
