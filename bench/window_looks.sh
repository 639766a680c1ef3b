#!/usr/bin/env bash
# The window's cost of the CRT look: two games at the same moment, one with --look crt and one
# with the sharp look, each measured by bench/window_timing.sh in an X server of its own, for
# ROUNDS rounds; each round's CPU while playing and at the title, and the ratio CRT / sharp.
#   bench/window_looks.sh [BUILD_DIR] [PLAY_SECONDS] [ROUNDS]
set -euo pipefail
build=${1:-build}
play=${2:-20}
rounds=${3:-3}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu() {  # the figure after "$2" in the result file $1
    grep "$2" "$1" | grep -o '[0-9.]* %' | cut -d' ' -f1
}

for round in $(seq "$rounds"); do
    ZFDK_ARGS="${ZFDK_ARGS:-} --look sharp" "$here/window_timing.sh" "$build" "$play" >"$work/sharp" &
    sharp=$!
    ZFDK_ARGS="${ZFDK_ARGS:-} --look crt" "$here/window_timing.sh" "$build" "$play" >"$work/crt" &
    crt=$!
    wait "$sharp" "$crt"
    for look in sharp crt; do
        sed "s/^/round $round, $look: /" "$work/$look"
    done
    awk -v s="$(cpu "$work/sharp" playing)" -v c="$(cpu "$work/crt" playing)" \
        -v ts="$(cpu "$work/sharp" title)" -v tc="$(cpu "$work/crt" title)" -v r="$round" \
        'BEGIN { printf "round %d: CPU with the CRT look / without: playing %.2f, at the title %.2f\n",
                 r, c / s, (ts > 0 ? tc / ts : 0) }'
done
