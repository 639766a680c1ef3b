#!/usr/bin/env bash
# A session in a real window that ends hard: the process is killed (SIGKILL) in the middle of
# play. Its recording holds every event up to the kill and replays headless to the very same
# pictures the window showed.
#   tests/window/hard_stop.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

start_game --record-input rec.input --frames window
# Each move and button change is taken in, a few frames apart, before the next.
for i in 1 2 3 4 5 6; do
    xdotool mousemove $((X + 60 * i)) $((Y + 300 - 20 * i))
    [ "$i" = 3 ] && xdotool mousedown 1
    wait_for_more_frames 4
done
xdotool mouseup 1
wait_for_more_frames 4
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

grep -q " key 32$" rec.input || fail "the title key is not in the recording"
grep -q " buttons 1$" rec.input || fail "the button press is not in the recording"
grep -q " buttons 0$" rec.input || fail "the button release is not in the recording"
[ "$(grep -c " mouse " rec.input)" -ge 6 ] || fail "pointer moves are missing"
last=$(tail -1 rec.input)
[ -n "$last" ] || fail "the recording ends in a partial line"

# The replay runs on after the last event until the idle stop; the window's pictures must
# be its first ones.
status=0
"$build/game/zfdk" --headless --input rec.input --frames replay >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "the replay ended with $status, not the idle stop"
# The kill may land while a picture is being written; its temporary file is no picture.
pictures=$(ls window | grep -v '\.tmp-')
shown=$(echo "$pictures" | wc -l)
[ "$shown" -gt 20 ] || fail "only $shown pictures before the kill"
for f in $pictures; do
    cmp -s "window/$f" "replay/$f" || fail "picture $f differs in the replay"
done
echo "PASS: $shown pictures up to the kill replayed exactly; last event: $last"
