#!/usr/bin/env bash
# A program of one's own in a real window: the paint example, built with the pkg-config line
# against a staged install of the kit, opens its window under its own name, draws while the
# button is held, and its recorded session replays headless to the very same pictures.
#   tests/window/kit_paint.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

DESTDIR=$work/stage cmake --install "$build" --prefix /opt/zfdk-kit >/dev/null
kit=$work/stage/opt/zfdk-kit
PKG_CONFIG_PATH=$(dirname "$(find "$kit" -name zfdk.pc)")
export PKG_CONFIG_PATH
# A sanitized build installs instrumented archives, which need the sanitizers' run-time.
sanitize=()
if grep -q '^ZFDK_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    sanitize=("-fsanitize=address,undefined")
fi
# shellcheck disable=SC2046  # the flags are meant to split into words
g++ -std=c++20 "${sanitize[@]}" "$kit/share/doc/zfdk/examples/paint/paint.cpp" \
    $(pkg-config --cflags --libs zfdk) -o paint

new_frame_log
ZFDK_FRAME_LOG=$frame_log ./paint --scale 2 --no-aspect --record-input rec.input --frames window \
    >stdout.txt 2>stderr.txt &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name '^paint$' | head -1)
wait_for_frames 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Square pixels at scale 2: picture pixel (px, py) covers window pixels 2px, 2px + 1. A stroke
# from (50, 100) to (150, 150), each step taken in (paint shows a picture every 10 ms) before
# the next.
xdotool mousemove $((X + 101)) $((Y + 201))
wait_for_more_frames 5
xdotool mousedown 1
wait_for_more_frames 5
xdotool mousemove $((X + 301)) $((Y + 301))
wait_for_more_frames 5
xdotool mouseup 1
wait_for_more_frames 5
xdotool key --window "$wid" space
wait "$pid" || fail "paint ended with status $?: $(cat stderr.txt)"

./paint --headless --input rec.input --frames replay >/dev/null 2>&1 ||
    fail "the recording does not replay"
diff -r window replay >/dev/null || fail "the replay's pictures differ from the window's"

# The last picture, faded but not black: the stroke's middle has the white of the colour
# bar's first box; the canvas beside it has the black of the canvas corner.
last=window/$(ls window | tail -1)
colour() { convert "$last" -depth 8 txt:- | awk -v at="$1,$2:" '$1 == at { print $3; exit }'; }
[ "$(colour 100 125)" = "$(colour 10 5)" ] || fail "no stroke through (100, 125)"
[ "$(colour 50 150)" = "$(colour 300 100)" ] || fail "the canvas at (50, 150) was drawn on"
[ "$(colour 100 125)" != "$(colour 300 100)" ] || fail "the picture is black"
echo "PASS: the paint window drew a stroke, replayed exactly"
