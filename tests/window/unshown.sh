#!/usr/bin/env bash
# A window manager of our own that takes the screen but does not show the window when asked:
# the game says in one line what it waits for and waits on; SIGTERM, SIGINT and SIGHUP end it
# within 2 s as closing the window does (credits, status 0), and an X server killed meanwhile
# ends it within 2 s with status 1; either way the recording replays. One that shows the window
# a few seconds late gets a normal game.
#   tests/window/unshown.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

waiting="zfdk: waiting for the window manager to show the window"

now_ms() {
    date +%s%3N
}

# Starts the window manager, showing windows $1 seconds late or "never", once it holds the
# screen.
start_lazy_wm() {
    /usr/bin/python3 "$here/lazy_wm.py" "$1" >wm.out 2>&1 &
    wm_pid=$!
    for _ in $(seq 600); do
        grep -q '^ready$' wm.out && return 0
        kill -0 "$wm_pid" 2>/dev/null || fail "the window manager ended: $(cat wm.out)"
        sleep 0.05
    done
    fail "the window manager did not take the screen"
}

# Starts the game and waits until it says it waits for its window (after 5 s).
start_waiting_game() {
    rm -f rec.input
    "$build/game/zfdk" --scale 2 --record-input rec.input >stdout.txt 2>stderr.txt &
    pid=$!
    for _ in $(seq 1200); do
        grep -qxF "$waiting" stderr.txt && break
        kill -0 "$pid" 2>/dev/null || fail "the game ended: $(cat stderr.txt)"
        sleep 0.05
    done
    grep -qxF "$waiting" stderr.txt || fail "no line about the wait: $(cat stderr.txt)"
    [ -z "$(xdotool search --onlyvisible --name ZFDK 2>/dev/null)" ] || fail "the window shows"
}

# Waits up to 5 s for the game to end; the time since $1 (ms) in `took`, its status in `status`.
time_end() {
    for _ in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
    took=$(($(now_ms) - $1))
    kill -0 "$pid" 2>/dev/null && { end_process "$pid"; fail "$2: the game runs on"; }
    status=0
    wait "$pid" || status=$?
    [ "$took" -le 2000 ] || fail "$2: the game took $took ms to end"
}

# The recording is whole: it replays headless to the title, where its input runs out.
check_replay() {
    local replayed=0
    "$build/game/zfdk" --headless --input rec.input >/dev/null 2>replay.err || replayed=$?
    [ "$replayed" = 3 ] || fail "$1: the recording replays with status $replayed: $(cat replay.err)"
}

for signal in TERM INT HUP; do
    start_lazy_wm never
    start_waiting_game
    sent=$(now_ms)
    kill -"$signal" "$pid"
    time_end "$sent" "SIG$signal"
    [ "$status" = 0 ] || fail "SIG$signal: status $status; stderr: $(cat stderr.txt)"
    [ "$(cat stderr.txt)" = "$waiting" ] || fail "SIG$signal: stderr: $(cat stderr.txt)"
    grep -q "Programmiert von" stdout.txt || fail "SIG$signal: no credits"
    check_replay "SIG$signal"
    end_process "$wm_pid"
    echo "SIG$signal while waiting: ended $took ms after it, credits, status 0"
done

start_lazy_wm never
start_waiting_game
killed=$(now_ms)
kill -KILL "$xserver_pid"
time_end "$killed" "lost display"
[ "$status" = 1 ] || fail "lost display: status $status; stderr: $(cat stderr.txt)"
[ "$(tail -1 stderr.txt)" = "zfdk: the display went away" ] ||
    fail "lost display: stderr: $(cat stderr.txt)"
check_replay "lost display"
end_process "$wm_pid"
echo "X server killed while waiting: ended $took ms after it, status 1"

start_xserver 1280x1024
start_lazy_wm 3
asked=$(now_ms)
start_game
echo "shown 3 s late: the window showed after $(($(now_ms) - asked)) ms"
xdotool mousemove $((X + 200)) $((Y + 200))
wait_for_more_frames 4
/usr/bin/python3 "$here/send_close.py" "$wid"
wait_for_end "$pid" 10
[ "$status" = 0 ] || fail "shown late: status $status; stderr: $(cat stderr.txt)"
grep -q "Programmiert von" stdout.txt || fail "shown late: no credits"
end_process "$wm_pid"
echo "PASS"
