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
# 320 x 200 shown at 4:3 over W x H, letterboxed. False, with the reason in `problem`, while the
# screen does not show it so.
picture_laid_out() {
    import -window root screen.png
    local pw=$W ph=$((W * 3 / 4)) ox=0 oy
    if [ "$ph" -gt "$H" ]; then ph=$H; pw=$((H * 4 / 3)); fi
    ox=$(((W - pw) / 2))
    oy=$(((H - ph) / 2))
    local px=$((X + ox + 140 * pw / 320)) py=$((Y + oy + 190 * ph / 200))
    if [ "$(brightest "$px" "$py" $((40 * pw / 320)) $((5 * ph / 200)))" = 0 ]; then
        problem="no prompt at $px, $py in the ${W} x ${H} window"
        return 1
    fi
    if [ "$oy" -gt 2 ] && [ "$(brightest "$X" "$Y" "$W" $((oy - 1)))" != 0 ]; then
        problem="the top bar is not black"
        return 1
    fi
    laid_out="${W} x ${H} at $X, $Y, picture ${pw} x ${ph}"
}

# Waits until the window has the size $2 ("W x H") and shows the picture laid out in it. A mode
# change shows no new picture of the game's, so the window itself is watched.
wait_for_layout() {
    local deadline=$((SECONDS + 20))  # the machine may be busy
    problem="the window is not $2"
    while [ "$SECONDS" -lt "$deadline" ]; do
        geometry
        if [ "$W x $H" = "$2" ] && picture_laid_out; then
            echo "$1: $laid_out"
            return 0
        fi
        sleep 0.1
    done
    fail "$1: $problem; the window is $W x $H"
}

for wm in none openbox; do
    [ "$wm" = openbox ] && start_openbox
    new_frame_log
    ZFDK_FRAME_LOG=$frame_log "$build/game/zfdk" --scale 2 >stdout.txt 2>stderr.txt &
    pid=$!
    find_window
    wait_for_frames 1
    wait_for_layout "$wm, window" "640 x 480"
    xdotool key --window "$wid" alt+Return
    wait_for_layout "$wm, fullscreen" "1280 x 1024"
    xdotool key --window "$wid" alt+Return
    wait_for_layout "$wm, back" "640 x 480"
    kill "$pid"
    wait "$pid" || true
done
echo "PASS"
