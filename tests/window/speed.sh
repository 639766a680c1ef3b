#!/usr/bin/env bash
# Slow motion in the window: a recording replayed at --speed 0.5 shows the pictures of normal
# speed, each held twice as long (a median of 100 ms of real time for a 50 ms frame).
#   tests/window/speed.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"
input=$here/../e2e/inputs/figures_launch.input

"$build/game/zfdk" --headless --input "$input" --frame-hashes headless.txt >/dev/null
new_frame_log
ZFDK_FRAME_LOG=$frame_log timeout 120 "$build/game/zfdk" --input "$input" --speed 0.5 \
    --frame-hashes window.txt >/dev/null 2>stderr.txt || fail "status $?: $(cat stderr.txt)"
cmp -s headless.txt window.txt || fail "the pictures at half speed differ from normal speed"

# Real microseconds between pictures of play (the clock moves 50 ms between them).
median=$(awk 'NR > 1 && $1 - clock == 50 {print $2 - real} {clock = $1; real = $2}' "$frame_log" |
    sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
[ -n "$median" ] || fail "no frames of play in the log"
echo "median frame period at half speed: $((median / 1000)) ms over $(wc -l <window.txt) pictures"
[ "$median" -ge 95000 ] && [ "$median" -le 115000 ] || fail "median $median us, not about 100 ms"
echo PASS
