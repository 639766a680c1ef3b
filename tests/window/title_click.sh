#!/usr/bin/env bash
# A click on the picture while the game waits for a key is that key: the title gives way to
# play, and the recording holds the key with the press, so it replays headless to the very same
# pictures.
#   tests/window/title_click.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

new_frame_log
ZFDK_FRAME_LOG=$frame_log "$build/game/zfdk" --scale 2 --no-aspect --record-input rec.input \
    --frames window >stdout.txt 2>stderr.txt &
pid=$!
find_window
wait_for_frames 1  # the title, waiting for its key
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_for_frames 2  # play
xdotool key --window "$wid" space  # the end of play
wait_for_held_picture               # the result screen
xdotool key --window "$wid" space 2>/dev/null || true  # the window may be gone before it returns
wait_for_end "$pid" 10
[ "$status" = 0 ] || fail "status $status: $(cat stderr.txt)"

# The press and its key at one moment, before any other key.
first_key=$(grep -m1 " key " rec.input) || fail "no key in the recording"
press=$(grep -m1 " buttons 1$" rec.input) || fail "no press in the recording"
[ "${first_key% key *}" = "${press% buttons *}" ] && [ "${first_key#* key }" = 32 ] ||
    fail "the click's key is not beside its press: $press / $first_key"
"$build/game/zfdk" --headless --input rec.input --frames replay >/dev/null 2>&1 ||
    fail "the recording does not replay"
diff -r window replay >/dev/null || fail "the replay's pictures differ from the window's"
echo "PASS: the click passed the title, recorded as key 32 with its press, replayed exactly"
