#!/usr/bin/env bash
# The Windows window on a display of 144 dots per inch (LogPixels 150 %) under wine: the program
# declares itself aware of each monitor's density, so its window is sized in real pixels, the
# picture a whole-number scale of 320 x 200 (square pixels) that fills the screen's room.
#   tests/windows/dpi.sh WINDOWS_BUILD
set -euo pipefail
windows=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../support/xserver.bash"
source "$here/../support/wine_window.bash"
work=$(mktemp -d)
on_exit 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$work" || true'
start_xserver 1280x1024
# A prefix of its own: the density is the prefix's setting.
export WINEPREFIX=$work/prefix
source "$here/../../tools/windows/wine.bash"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}

wine "$windows/zfdk.exe" --no-aspect >stdout.txt 2>stderr.txt &
find_wine_window
size=""
# The window is placed at its scale once shown; wait for its size to settle.
for _ in $(seq 50); do
    sleep 0.2
    now=$(xwininfo -id "$wid" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    [ "$now" = "$size" ] && break
    size=$now
done
w=${size%x*}
h=${size#*x}
echo "window at LogPixels 144: $w x $h"
[ $((w % 320)) -eq 0 ] && [ $((h % 200)) -eq 0 ] && [ $((w / 320)) -eq $((h / 200)) ] ||
    fail "$w x $h is no whole-number scale of 320 x 200"
[ $((w / 320)) -ge 3 ] || fail "scale $((w / 320)) leaves most of a 1280 x 1024 screen unused"
echo PASS
