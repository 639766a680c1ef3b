#!/usr/bin/env bash
# The Windows window under wine in its own X server, played with xdotool as a person would: the
# title (window name and icon), Alt+Enter there and back, a click past the title screen, the
# pointer where the first figure will fly with the button held, Print Screen, a key to end, the
# result screen, and exit 0 with the credits. The recording must replay in the native build to
# the very same pictures, and the result screen must show the hit. Then Alt+F4 in a second game
# ends it at once, with the credits.
#   tests/windows/session.sh NATIVE_BUILD WINDOWS_BUILD
set -euo pipefail
native=$(realpath "$1")
windows=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/../support/xserver.bash"
source "$here/../support/frame_log.bash"
source "$here/../support/session.bash"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'
start_xserver 1280x1024
source "$here/../../tools/windows/wine.bash"
# A wine server left running by an earlier step belongs to another display (or none), and its
# desktop would refuse our window: start this session with a server of its own.
wineserver -k 2>/dev/null || true
wineserver -w
cd "$work"
export ZFDK_SCREENSHOT_DIR=.  # Print Screen saves here, not in the prefix's pictures folder

fail() {
    echo "FAIL: $*"
    exit 1
}

# The game's window once it is shown (wine may take a while to start on a busy machine).
find_window() {
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name '^ZFDK$' 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

n=40
point=$(first_hit_point "$native" "$n") || fail "no hit point for the first figure"
read -r tx ty <<<"$point"

new_frame_log
ZFDK_FRAME_LOG=$frame_log wine "$windows/zfdk.exe" --scale 2 --no-aspect \
    --record-input rec.input --frames window >stdout.txt 2>stderr.txt &
pid=$!
wid=$(find_window) || fail "no window named ZFDK appeared: $(cat stderr.txt)"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the window has no 48 x 48 icon"
wait_for_frames 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH x $HEIGHT" = "640 x 400" ] || fail "window is $WIDTH x $HEIGHT, not 640 x 400"
# Alt+Enter covers the screen, and again gives the window back.
# Wine resizes in its own time; a busy machine may take a few seconds.
wait_for_size() {
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        [ "$WIDTH x $HEIGHT" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}
xdotool key --window "$wid" alt+Return
wait_for_size "1280 x 1024" || fail "fullscreen is $WIDTH x $HEIGHT, not 1280 x 1024"
xdotool key --window "$wid" alt+Return
wait_for_size "640 x 400" || fail "after fullscreen the window is $WIDTH x $HEIGHT"
# A click on the picture passes the title as its key does.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_for_frames 2
play_to_result "$X" "$Y" "$tx" "$ty" "$n"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"

check_session "$n"

"$native/game/zfdk" --headless --input rec.input --frames replay >replay.txt 2>&1 ||
    fail "the recording does not replay natively"
diff -r window replay >/dev/null || fail "the native replay's pictures differ from the window's"
cmp -s stdout.txt replay.txt || fail "the native replay's output differs"

# Closing the window in the middle of a game ends it at once, credits printed.
new_frame_log
ZFDK_FRAME_LOG=$frame_log wine "$windows/zfdk.exe" --scale 1 >closed.txt 2>&1 &
pid=$!
wid=$(find_window) || fail "the second window did not appear: $(cat closed.txt)"
wait_for_frames 1
xdotool key --window "$wid" space
wait_for_frames 4  # a few frames into play
xdotool key --window "$wid" alt+F4
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game still runs 5 s after Alt+F4"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "closing the window gave exit status $status"
grep -q "Programmiert von" closed.txt || fail "no credits after closing the window"

launches=$(( (frames - 1) / 25 + 1 ))
last=window/$(ls window | tail -1)
hits=$(result_hits "$native/tools/zfdk-draw" "$last" "$launches") || fail "the result screen shows no hit"
echo "PASS: window under wine: $hits hit(s) of $launches launches in $frames frames, replayed natively"
