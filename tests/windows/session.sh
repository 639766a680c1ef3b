#!/usr/bin/env bash
# The Windows window under wine in its own X server, played with xdotool as a person would: the
# title (window name and icon), Alt+Enter there and back, a key past the title screen, the
# pointer where the first figure will fly with the button held, Print Screen, a key to end, the
# result screen, and exit 0 with the credits. The recording must replay in the native build to
# the very same pictures, and the result screen must show the hit. Then Alt+F4 in a second game
# ends it at once, with the credits.
#   tests/windows/session.sh NATIVE_BUILD WINDOWS_BUILD
set -euo pipefail
native=$(realpath "$1")
windows=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/../support/xserver.bash"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'
start_xserver 1280x1024
source "$here/../../tools/windows/wine.bash"
# A wine server left running by an earlier step belongs to another display (or none), and its
# desktop would refuse our window: start this session with a server of its own.
wineserver -k 2>/dev/null || true
wineserver -w
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}

# The game's window once it is shown (wine may take a while to start on a busy machine).
find_window() {
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name '^ZFDK$' 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The first figure's hit point after n moves: its launch draws from the unseeded runtime
# generator (speed, angle, x) and its ballistic path.
s=1
draw() { s=$(( (s * 22695477 + 1) & 0xFFFFFFFF )); r=$(( ((s >> 16) & 32767) * $1 / 32768 )); }
draw 50; v=$((r + 40)); draw 90; alpha=$((r + 45)); draw 100; x0=$((r + 110))
n=40
read -r tx ty < <(awk -v v="$v" -v a="$alpha" -v x0="$x0" -v n="$n" 'BEGIN {
    vx = cos(a * 2 * 3.1415927 / 365) * v; vy = sqrt(v * v - vx * vx)
    x = x0 + n * vx * 0.05; y = 197 - n * vy * 0.05 + 9.81 * 0.0025 * n * (n + 1) / 2
    printf "%d %d\n", int(x), int(y + 1) }')

wine "$windows/zfdk.exe" --scale 2 --no-aspect --record-input rec.input --frames window \
    >stdout.txt 2>stderr.txt &
pid=$!
wid=$(find_window) || fail "no window named ZFDK appeared: $(cat stderr.txt)"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the window has no 48 x 48 icon"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH x $HEIGHT" = "640 x 400" ] || fail "window is $WIDTH x $HEIGHT, not 640 x 400"
# Alt+Enter covers the screen, and again gives the window back.
# Wine resizes in its own time; a busy machine may take a few seconds.
wait_for_size() {
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        [ "$WIDTH x $HEIGHT" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}
xdotool key --window "$wid" alt+Return
wait_for_size "1280 x 1024" || fail "fullscreen is $WIDTH x $HEIGHT, not 1280 x 1024"
xdotool key --window "$wid" alt+Return
wait_for_size "640 x 400" || fail "after fullscreen the window is $WIDTH x $HEIGHT"
xdotool key --window "$wid" space
sleep 0.5
# Square pixels at scale 2: picture pixel (px, py) covers window pixels 2px, 2px + 1.
xdotool mousemove $((X + 2 * tx + 1)) $((Y + 2 * ty + 1))
sleep 0.1
xdotool mousedown 1
sleep 2.5
xdotool key Print
sleep 0.5
xdotool mouseup 1
xdotool key space
sleep 0.5
xdotool key space
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"

[ -f zfdk-0001.png ] || fail "Print Screen wrote no zfdk-0001.png"
grep -q "zfdk-0001.png" stderr.txt || fail "the screenshot's name was not printed"
size=$(od -An -tu1 -j16 -N8 zfdk-0001.png | tr -s ' ')
[ "$size" = " 0 0 1 64 0 0 0 200" ] || fail "screenshot is not 320 x 200: $size"
grep -q "Programmiert von" stdout.txt || fail "no credits on stdout"

pictures=$(ls window | wc -l)
frames=$((pictures - 2))  # the title and the result screen besides the frames
[ "$frames" -gt $((n + 5)) ] || fail "the game ended after $frames frames, before Print Screen"

"$native/game/zfdk" --headless --input rec.input --frames replay >replay.txt 2>&1 ||
    fail "the recording does not replay natively"
diff -r window replay >/dev/null || fail "the native replay's pictures differ from the window's"
cmp -s stdout.txt replay.txt || fail "the native replay's output differs"

# Closing the window in the middle of a game ends it at once, credits printed.
wine "$windows/zfdk.exe" --scale 1 >closed.txt 2>&1 &
pid=$!
wid=$(find_window) || fail "the second window did not appear: $(cat closed.txt)"
sleep 0.5
xdotool key --window "$wid" space
sleep 0.5
xdotool key --window "$wid" alt+F4
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game still runs 5 s after Alt+F4"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "closing the window gave exit status $status"
grep -q "Programmiert von" closed.txt || fail "no credits after closing the window"

launches=$(( (frames - 1) / 25 + 1 ))
last=window/$(ls window | tail -1)
for hits in 1 2 3; do
    printf '%s\n' 'button_zep 0 0 320 200 0 0 0' 'printu 120 100 35 0 "Punkte:"' \
        'printu 120 120 35 0 "getroffen:     von: "' "printi 170 100 120 0 $((12 * hits))" \
        "printi 170 120 120 0 $hits" "printi 220 120 120 0 $launches" \
        'printu 140 190 25 0 "Leertaste"' | "$native/tools/zfdk-draw" - -o expected.png
    if cmp -s expected.png "$last"; then
        echo "PASS: window under wine: $hits hit(s) of $launches launches in $frames frames, replayed natively"
        exit 0
    fi
done
fail "the result screen shows no hit"
