#!/usr/bin/env bash
# The CRT look under openbox: the title in a window resized to leave bars beside the picture,
# captured from the screen with and without --look crt, differs only inside the picture, where
# the gaps between lines are darker; the bars stay black; and a screenshot saves the same file
# either way, the plain picture: Print Screen in the one, Ctrl+F5 (which desktops leave to
# programs) in the other.
#   tests/window/crt.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"
start_openbox

# The picture's place in a 1000 x 600 window at 4:3: 800 x 600, bars of 100 left and right.
pw=800 ph=600 px=100 py=0

# Shows the title with the look $1 in a 1000 x 600 window, captures the window as $1.png and
# saves a screenshot with the key $2; the game's screenshot file is renamed $1-shot.png.
capture() {
    new_frame_log
    ZFDK_FRAME_LOG=$frame_log "$build/game/zfdk" --scale 2 --look "$1" \
        >stdout.txt 2>stderr.txt &
    pid=$!
    find_window
    wait_for_frames 1
    xdotool windowsize --sync "$wid" 1000 600
    sleep 1  # the window redraws at its new size
    import -window "$wid" "$1.png"
    xdotool key "$2"
    for _ in $(seq 200); do
        [ -s stderr.txt ] && break
        sleep 0.05
    done
    mv zfdk-0001.png "$1-shot.png" || fail "no screenshot: $(cat stderr.txt)"
    kill "$pid"
    wait "$pid" || true
}

capture sharp Print
capture crt ctrl+F5
[ -z "${ZFDK_KEEP_CRT:-}" ] || cp sharp.png crt.png "$ZFDK_KEEP_CRT"
[ "$(identify -format '%wx%h' sharp.png)" = 1000x600 ] &&
    [ "$(identify -format '%wx%h' crt.png)" = 1000x600 ] ||
    fail "the windows are $(identify -format '%wx%h ' sharp.png crt.png)"

# Where the two captures differ: the bounding box of the differing pixels.
box=$(convert sharp.png crt.png -compose difference -composite -threshold 0 \
      -format '%@' info:)
read -r bw bh bx by < <(echo "$box" | tr 'x+' '  ')
[ "$bw" -gt 0 ] && [ "$bh" -gt 0 ] && [ "$bw" != 1000 -o "$bh" != 600 ] ||
    fail "the looks do not differ inside the picture only: $box"
[ "$bx" -ge "$px" ] && [ "$by" -ge "$py" ] && [ $((bx + bw)) -le $((px + pw)) ] &&
    [ $((by + bh)) -le $((py + ph)) ] ||
    fail "the looks differ outside the picture ${pw}x${ph}+$px+$py: $box"
for bar in "100x600+0+0" "100x600+900+0"; do
    [ "$(convert crt.png -crop "$bar" -format '%[max]' info:)" = 0 ] ||
        fail "the bar $bar is not black in the CRT look"
done
echo "PASS: the looks differ only inside the picture ($box), the bars are black"

# In the CRT look the picture is darker on the whole (its gaps), but not dark.
mean() { convert "$1" -crop "${pw}x${ph}+$px+$py" -colorspace gray -format '%[fx:mean]' info:; }
awk -v s="$(mean sharp.png)" -v c="$(mean crt.png)" 'BEGIN { exit !(c < 0.9 * s && c > 0.4 * s) }' ||
    fail "the CRT picture's mean light $(mean crt.png) against $(mean sharp.png)"
echo "PASS: the CRT picture is darker on the whole: $(mean crt.png) against $(mean sharp.png)"

cmp sharp-shot.png crt-shot.png || fail "the screenshots differ between the looks"
[ "$(identify -format '%wx%h' crt-shot.png)" = 320x200 ] || fail "the screenshot is not 320 x 200"
echo "PASS: Print Screen and Ctrl+F5 save the same 320 x 200 picture in both looks"
