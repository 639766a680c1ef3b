#!/usr/bin/env bash
# A session played in a real window under Xvfb with xdotool: pass the title, put the pointer
# where the first figure will fly, hold the button, take a screenshot with Print Screen, end
# with a key, pass the result screen. Then the recording must replay headless to the very same
# pictures, the result screen must show the hit, and the screenshot must be a 320 x 200 PNG.
#   tests/window/session.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"
source "$here/../support/session.bash"

n=40
point=$(first_hit_point "$build" "$n") || fail "no hit point for the first figure"
read -r tx ty <<<"$point"

start_game --record-input rec.input --frames window
play_to_result "$X" "$Y" "$tx" "$ty" "$n"
wait "$pid"

check_session "$n"

"$build/game/zfdk" --headless --input rec.input --frames replay >/dev/null 2>&1 ||
    fail "the recording does not replay"
diff -r window replay >/dev/null || fail "the replay's pictures differ from the window's"

launches=$(( (frames - 1) / 25 + 1 ))
last=window/$(ls window | tail -1)
hits=$(result_hits "$build/tools/zfdk-draw" "$last" "$launches") || fail "the result screen shows no hit"
echo "PASS: $hits hit(s) of $launches launches in $frames frames, replayed exactly"
