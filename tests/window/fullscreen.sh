#!/usr/bin/env bash
# Alt+Enter to fullscreen and back, under openbox and with no window manager: after each change
# the window has the size it should and the whole 4:3 picture is laid out in it (the prompt at
# the bottom of the title is where the letterbox puts it, the bars are black).
#   tests/window/fullscreen.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

geometry() {
    read -r X Y W H < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4}
        /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {print x, y, w, $2}')
}

# Brightest value in a rectangle of the screen (0: all black).
brightest() {
    convert screen.png -crop "$3x$4+$1+$2" -format '%[max]' info:
}

# The prompt "LEERTASTE" covers picture columns 140 ... 180, rows 190 ... 194; the picture is
# 320 x 200 shown at 4:3 over W x H, letterboxed.
check_picture() {
    import -window root screen.png
    local pw=$W ph=$((W * 3 / 4)) ox=0 oy
    if [ "$ph" -gt "$H" ]; then ph=$H; pw=$((H * 4 / 3)); fi
    ox=$(((W - pw) / 2))
    oy=$(((H - ph) / 2))
    local px=$((X + ox + 140 * pw / 320)) py=$((Y + oy + 190 * ph / 200))
    [ "$(brightest "$px" "$py" $((40 * pw / 320)) $((5 * ph / 200)))" != 0 ] ||
        fail "$1: no prompt at $px, $py in the ${W} x ${H} window"
    if [ "$oy" -gt 2 ]; then
        [ "$(brightest "$X" "$Y" "$W" $((oy - 1)))" = 0 ] || fail "$1: the top bar is not black"
    fi
    echo "$1: ${W} x ${H} at $X, $Y, picture ${pw} x ${ph}"
}

for wm in none openbox; do
    [ "$wm" = openbox ] && start_openbox
    "$build/game/zfdk" --scale 2 >stdout.txt 2>stderr.txt &
    pid=$!
    find_window
    sleep 1
    geometry
    check_picture "$wm, window"
    xdotool key --window "$wid" alt+Return
    sleep 1
    geometry
    [ "$W x $H" = "1280 x 1024" ] || fail "$wm: fullscreen is $W x $H"
    check_picture "$wm, fullscreen"
    xdotool key --window "$wid" alt+Return
    sleep 1
    geometry
    [ "$W x $H" = "640 x 480" ] || fail "$wm: back from fullscreen at $W x $H"
    check_picture "$wm, back"
    kill "$pid"
    wait "$pid" || true
done
echo "PASS"
