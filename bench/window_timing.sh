#!/usr/bin/env bash
# Measures the game in a real window under Xvfb, driven by xdotool: time from start to the
# title picture, CPU use while waiting at the title and while playing, and the frame period
# (median and 99th percentile) while the pointer moves and the button is held.
#   bench/window_timing.sh [BUILD_DIR] [PLAY_SECONDS]
# ZFDK_TIMING_PROGRAM runs another command instead of BUILD_DIR/game/zfdk, e.g. "wine
# build-win/zfdk.exe"; the CPU of any wineserver counts with the program's then.
set -euo pipefail
build=${1:-build}
play=${2:-20}
# The window lives in an X server of this script's own.
source "$(dirname "$(realpath "$0")")/../tests/support/xserver.bash"
start_xserver 1920x1080
zfdk=${ZFDK_TIMING_PROGRAM:-$(realpath "$build/game/zfdk")}
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

measure() {
    local log=$work/frames.log
    local t0 pid wid
    t0=$(date +%s%6N)
    # shellcheck disable=SC2086
    ZFDK_FRAME_LOG=$log $zfdk ${ZFDK_ARGS:-} >/dev/null 2>"$work/err" &
    pid=$!
    until [ -s "$log" ]; do sleep 0.01; done
    local title_us=$(( $(head -1 "$log" | cut -d' ' -f2) - t0 ))

    ticks() {
        local p servers
        servers=$(pgrep -x wineserver || true)
        for p in $pid $servers; do cat "/proc/$p/stat"; done | awk '{t += $14 + $15} END {print t}'
    }
    local hz; hz=$(getconf CLK_TCK)
    sleep 1
    local a b
    a=$(ticks); sleep 5; b=$(ticks)
    local title_cpu; title_cpu=$(awk -v d=$((b - a)) -v hz="$hz" 'BEGIN{printf "%.1f", 100*d/hz/5}')

    wid=$(xdotool search --sync --name ZFDK | head -1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool key space
    sleep 0.5
    local start_line; start_line=$(wc -l < "$log")
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) mousedown 1
    a=$(ticks)
    local end=$((SECONDS + play)) i=0
    while [ $SECONDS -lt $end ]; do
        # Sweep the pointer over the launch area, as a player chasing figures would.
        i=$(( (i + 1) % 40 ))
        xdotool mousemove $((X + WIDTH / 4 + i * WIDTH / 80)) $((Y + HEIGHT * 3 / 4 - i * 4))
        sleep 0.1
    done
    b=$(ticks)
    local end_line; end_line=$(wc -l < "$log")
    local play_cpu; play_cpu=$(awk -v d=$((b - a)) -v hz="$hz" -v s="$play" 'BEGIN{printf "%.1f", 100*d/hz/s}')
    xdotool mouseup 1 key space
    sleep 0.5
    xdotool key space
    wait "$pid"

    # Frame periods between pictures shown while playing (both ends inside the play window).
    local periods
    periods=$(awk -v s="$start_line" -v e="$end_line" \
        'NR > s + 1 && NR <= e { printf "%.3f\n", ($2 - p) / 1000 } { p = $2 }' "$log" | sort -n)
    local n median p99
    n=$(echo "$periods" | wc -l)
    median=$(echo "$periods" | awk -v n="$n" 'NR == int((n + 1) / 2) { print }')
    p99=$(echo "$periods" | awk -v n="$n" 'NR == int(n * 0.99 + 0.999) { print }')
    awk -v us="$title_us" 'BEGIN { printf "start to title picture: %.0f ms\n", us / 1000 }'
    echo "CPU waiting at the title: $title_cpu % of one core"
    echo "CPU while playing: $play_cpu % of one core"
    echo "frame period over $n frames: median $median ms, 99th percentile $p99 ms"
}

measure
