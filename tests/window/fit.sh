#!/usr/bin/env bash
# Windows that would not fit a small screen (1024 x 768): under openbox, --scale 7 opens at the
# largest scale whose window and frame fit, says so in one line, and the frame lies wholly on
# the screen; without a window manager the default scale fits as well. Every window carries the
# game's icon.
#   tests/window/fit.sh BUILD_DIR
set -euo pipefail
screen=1024x768
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

# Checks that the window of the game started last, frame included, lies on the screen; prints
# its size.
check_on_screen() {
    local left=0 right=0 top=0 bottom=0 extents
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' || true)
    [ -n "$extents" ] && IFS=', ' read -r left right top bottom <<<"$extents"
    # xwininfo, not xdotool: xdotool counts a reparenting frame's offset twice.
    X=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print $4}')
    Y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ {print $4}')
    WIDTH=$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')
    HEIGHT=$(xwininfo -id "$wid" | awk '/Height:/ {print $2}')
    [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] || fail "$1: frame starts at $((X - left)), $((Y - top))"
    [ $((X + WIDTH + right)) -le 1024 ] && [ $((Y + HEIGHT + bottom)) -le 768 ] ||
        fail "$1: frame ends at $((X + WIDTH + right)), $((Y + HEIGHT + bottom))"
    echo "$1: ${WIDTH} x ${HEIGHT} at $X, $Y, frame $left $right $top $bottom"
}

"$build/game/zfdk" >stdout.txt 2>stderr.txt &
pid=$!
find_window
sleep 0.5
check_on_screen "no window manager, default scale"
[ "$WIDTH x $HEIGHT" = "960 x 720" ] || fail "the default scale is not 3: $WIDTH x $HEIGHT"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the game's window has no icon"
kill "$pid"
wait "$pid" || true

# The showcase's window is titled after it; it carries the game's icon too.
"$build/tools/zfdk-showcase" >/dev/null 2>&1 &
showcase=$!
for _ in $(seq 200); do
    shown=$(xdotool search --onlyvisible --name "^ZFDK Showcase$" 2>/dev/null | head -1) || true
    [ -n "$shown" ] && break
    sleep 0.05
done
[ -n "$shown" ] || fail "no window titled ZFDK Showcase"
xprop -id "$shown" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the showcase has no icon"
kill "$showcase"
wait "$showcase" || true

start_openbox
"$build/game/zfdk" --scale 7 >stdout.txt 2>stderr.txt &
pid=$!
find_window
sleep 1.5
check_on_screen "openbox, --scale 7"
[ "$WIDTH" -le 960 ] || fail "--scale 7 opened $WIDTH wide"
[ "$(wc -l <stderr.txt)" = 1 ] && grep -q "^zfdk: --scale 7 does not fit the screen" stderr.txt ||
    fail "no one-line notice: $(cat stderr.txt)"
import -window root screen.png
for _ in 1 2 3; do  # the title, the end of play, the result screen (to the focused window)
    xdotool key space
    sleep 0.3
done
wait_for_end "$pid" 10
[ "$status" = 0 ] || fail "status $status"
[ -n "${ZFDK_KEEP_SCREENSHOT:-}" ] && cp screen.png "$ZFDK_KEEP_SCREENSHOT"
echo "PASS"
