#!/usr/bin/env bash
# The X server ends in the middle of play, with and without a window manager: the game must end
# within a second of the kill, say in one line that the display went away, print the credits,
# exit with status 1, and leave a recording that replays headless to the pictures it showed.
#   tests/window/lost_display.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

now_ms() {
    date +%s%3N
}

for wm in none openbox; do
    rm -rf window replay rec.input
    if [ "$wm" = openbox ]; then
        start_xserver 1280x1024  # a new one: the first was killed
        start_openbox
    fi
    new_frame_log
    ZFDK_FRAME_LOG=$frame_log "$build/game/zfdk" --scale 2 --record-input rec.input \
        --frames window >stdout.txt 2>stderr.txt &
    pid=$!
    find_window
    wait_for_frames 1
    xdotool key --window "$wid" space
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    for i in 1 2 3 4; do
        xdotool mousemove $((X + 100 * i)) $((Y + 300 - 40 * i))
        wait_for_more_frames 4
    done
    killed=$(now_ms)
    kill -KILL "$xserver_pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
    ended=$(now_ms)
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "$wm: the game runs on after the X server ended"; }
    status=0
    wait "$pid" || status=$?
    took=$((ended - killed))
    [ "$took" -le 1000 ] || fail "$wm: the game took $took ms to end"
    [ "$status" = 1 ] || fail "$wm: status $status; stderr: $(cat stderr.txt)"
    [ "$(cat stderr.txt)" = "zfdk: the display went away" ] || fail "$wm: stderr: $(cat stderr.txt)"
    grep -q "Programmiert von" stdout.txt || fail "$wm: no credits"
    grep -q " key 32$" rec.input || fail "$wm: the title key is not in the recording"
    [ "$(grep -c " mouse " rec.input)" -ge 4 ] || fail "$wm: pointer moves are missing"
    "$build/game/zfdk" --headless --input rec.input --frames replay >/dev/null 2>&1 || true
    shown=$(ls window | wc -l)
    for f in $(ls window); do
        cmp -s "window/$f" "replay/$f" || fail "$wm: picture $f differs in the replay"
    done
    echo "$wm: ended $took ms after the kill; $shown pictures replayed exactly"
done
echo "PASS"
