#!/usr/bin/env bash
# The crosshair under the pointer from the first frame of play: the game starts the mouse
# driver, and the host pointer, resting over the window, is moved to the driver's place. The
# move is the program's own: the recording holds no pointer event for it and replays to the
# same pictures.
#   tests/window/crosshair.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

xdotool mousemove 400 400  # over the window-to-be, far from its centre
new_frame_log
ZFDK_FRAME_LOG=$frame_log "$build/game/zfdk" --scale 2 --no-aspect --record-input rec.input \
    --frames window >stdout.txt 2>stderr.txt &
pid=$!
find_window
wait_for_frames 1
xdotool key --window "$wid" space
wait_for_frames 4  # the pointer is moved before the first frame; some more let it arrive
read -r X Y < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}')
eval "$(xdotool getmouselocation --shell | sed -n 's/^\([XY]\)=/mouse_\1=/p')"
pointer_x=$(((mouse_X - X) / 2))
pointer_y=$(((mouse_Y - Y) / 2))
xdotool key --window "$wid" space  # the end of play
wait_for_held_picture               # the result screen
xdotool key --window "$wid" space 2>/dev/null || true  # the window may be gone before it returns
wait_for_end "$pid" 10
[ "$status" = 0 ] || fail "status $status: $(cat stderr.txt)"

# The game starts the driver at (160, 99) in its ranges 0 ... 1280 and 0 ... 200 and draws
# the crosshair at x / 2: the picture pixel (80, 99), which the pointer must be over.
[ "$pointer_x $pointer_y" = "80 99" ] || fail "the pointer is over ($pointer_x, $pointer_y)"
first_play=window/000002.png
colour=$(convert "$first_play" -format '%[pixel:p{80,99}]' info:)
black=$(convert "$first_play" -format '%[pixel:p{70,99}]' info:)
[ "$colour" != "$black" ] || fail "no crosshair at (80, 99) in the first frame: $colour"
# Pointer events before the title key are the player's own (the window opened under it).
grep -q " key 32$" rec.input || fail "the title key is not in the recording"
after_title=$(sed -n '/ key 32$/,$p' rec.input | grep " mouse " || true)
[ -z "$after_title" ] || fail "the pointer's move was recorded: $after_title"
"$build/game/zfdk" --headless --input rec.input --frames replay >/dev/null 2>&1 || true
for f in $(ls window); do
    cmp -s "window/$f" "replay/$f" || fail "picture $f differs in the replay"
done
[ -n "${ZFDK_KEEP_SCREENSHOT:-}" ] && cp "$first_play" "$ZFDK_KEEP_SCREENSHOT"
echo "PASS: pointer over ($pointer_x, $pointer_y), the crosshair there in the first frame"
