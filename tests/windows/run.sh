#!/usr/bin/env bash
# The Windows build's tests under wine: the unit suites, the same pictures as the native build
# on every input file (the programs and the libretro core), a session played in the window, the
# programs' resources and the installer, the window's size on a display of 150 %, Print Screen
# into the pictures folder, only Windows' own DLLs needed, and the zip's texts written for
# Windows.
#   tests/windows/run.sh NATIVE_BUILD WINDOWS_BUILD
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../tools/windows/wine.bash"
rm -f "$2/wine-restarts.log"
status=0
ctest --test-dir "$2" --output-on-failure -j "$(nproc)" || status=$?
if [ -f "$2/wine-restarts.log" ]; then
    echo "Programs wine ended before they ran, started again:"
    cat "$2/wine-restarts.log"
fi
[ "$status" -eq 0 ] || exit "$status"
bash "$here/hashes.sh" "$1" "$2"
bash "$here/libretro.sh" "$1" "$2"
bash "$here/session.sh" "$1" "$2"
bash "$here/installer.sh" "$1" "$2"
bash "$here/dpi.sh" "$2"
bash "$here/screenshots.sh" "$2"

# Statically linked: the programs need only the DLLs every Windows has.
for exe in zfdk zfdk-draw zfdk-showcase; do
    others=$(x86_64-w64-mingw32-objdump -p "$2/$exe.exe" | sed -n 's/^\s*DLL Name: //p' |
        grep -viE '^(kernel32|user32|gdi32|winmm|shell32|ole32|msvcrt)\.dll$' || true)
    if [ -n "$others" ]; then
        echo "FAIL: $exe.exe needs $others"
        exit 1
    fi
    echo "PASS: $exe.exe needs only Windows' own DLLs"
done

# The zip speaks to Windows players: its own README.txt and the licence, each line ended by
# CR LF, and none of the Linux README's building.
zip=$(ls "$2"/zfdk-*-win64.zip)
folder=$(basename "$zip" .zip)
unzip -Z1 "$zip" | grep -qx "$folder/README.md" && { echo "FAIL: the zip holds README.md"; exit 1; }
for text in README.txt LICENSE.txt; do
    unzip -p "$zip" "$folder/$text" >"$2/zip-$text" || { echo "FAIL: no $text in the zip"; exit 1; }
    lines=$(wc -l <"$2/zip-$text")
    crlf=$(grep -c $'\r$' "$2/zip-$text" || true)
    if [ "$lines" -lt 10 ] || [ "$crlf" != "$lines" ]; then
        echo "FAIL: $text: $crlf of $lines lines end in CR LF"
        exit 1
    fi
done
if grep -nE 'apt-get|make |cmake|sudo|/usr/|\.deb|Debian' "$2/zip-README.txt"; then
    echo "FAIL: README.txt speaks of building on Linux"
    exit 1
fi
echo "PASS: the zip's README.txt ($(wc -l <"$2/zip-README.txt") lines) and LICENSE.txt end lines in CR LF"
