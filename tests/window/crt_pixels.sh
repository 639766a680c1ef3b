#!/usr/bin/env bash
# The CRT look in the window, device pixel for device pixel: the picture shown 1280 x 960 large
# (--look crt --scale 4, the 4:3 picture) is what zfdk-look draws of the native build's picture
# at that size, whichever way the window draws it: into an X11 shared image, into SDL's window
# surface (on a server without shared memory), and into a texture on a graphics card (Mesa's
# renderer under a card's name). The pictures: the title waiting for its key, then in a
# recording's replay a picture of play held with Pause and the result screen. Print Screen of
# the title and of the result saves zfdk-0001.png with the native picture's indices and palette,
# as the page's Screenshot button does (tests/web/browser_test.js compares the page with the
# same pictures).
#   tests/window/crt_pixels.sh BUILD_DIR
set -euo pipefail
screen=1600x1200  # room for the 1280 x 960 window and openbox's frame
source "$(dirname "$(realpath "$0")")/common.bash" "$@"
look=$build/tools/zfdk-look
w=1280 h=960

# A game to the result screen, its last picture, which waits ten minutes for its key.
rec=$here/../data/crt_pictures.input
"$build/game/zfdk" --headless --input "$rec" --frames native >/dev/null 2>&1 ||
    fail "the recording does not replay"
result=$(ls native | wc -l)
for n in 1 "$result"; do
    "$look" crt "$w" "$h" "native/$(printf %06d "$n").png" "look-$n.png" || fail "zfdk-look failed"
done

# Waits until the window's inside is the picture zfdk-look drew of native picture $1, capturing
# it again and again (a late draw may show at first); fails after a minute, naming how many of
# its pixels still differ and where.
wait_for_look() {
    local n=$1 what=$2 size differ="no capture" deadline=$((SECONDS + 60))
    [ -f "look-$n.png" ] || "$look" crt "$w" "$h" "native/$(printf %06d "$n").png" "look-$n.png"
    while :; do
        if import -window "$wid" shown.png 2>/dev/null; then
            size=$(identify -format '%wx%h' shown.png)
            if [ "$size" = "${w}x$h" ]; then
                differ=$(compare -metric AE shown.png "look-$n.png" null: 2>&1) || true
                [ "$differ" = 0 ] && break
                differ="$differ of $((w * h)) pixels differ, within $(convert shown.png \
                    "look-$n.png" -compose difference -composite -threshold 0 -format '%@' info:)"
            else
                differ="the window is $size"
            fi
        fi
        kill -0 "$pid" 2>/dev/null || fail "$way, $what: the game ended: $(cat stderr.txt)"
        [ "$SECONDS" -lt "$deadline" ] || fail "$way, $what: not zfdk-look's picture: $differ"
        sleep 0.05
    done
    compared=$((compared + w * h))
}

# Print Screen saves the shown picture as zfdk-0001.png in a fresh folder; its indices and
# palette are native picture $1's.
print_screen() {
    local n=$1 what=$2 since
    since=$(grep -c '^screenshot' stderr.txt || true)
    xdotool key Print
    for _ in $(seq 1200); do
        [ "$(grep -c '^screenshot' stderr.txt)" -gt "$since" ] && break
        sleep 0.05
    done
    [ "$(grep '^screenshot' stderr.txt | tail -1)" = "screenshot saved: $shots/zfdk-0001.png" ] ||
        fail "$way, $what: Print Screen gave: $(cat stderr.txt)"
    /usr/bin/python3 "$here/../support/same_picture.py" "$shots/zfdk-0001.png" \
        "native/$(printf %06d "$n").png" ||
        fail "$way, $what: the screenshot is not the native picture"
}

# Starts the game in the look at 1280 x 960 with the options given, screenshots going to a
# folder of its own.
start() {
    runs=$((runs + 1))
    shots=$work/shots-$runs
    new_frame_log
    ZFDK_FRAME_LOG=$frame_log ZFDK_SCREENSHOT_DIR=$shots "$build/game/zfdk" --look crt --scale 4 \
        "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    find_window
}

# The window's visual: SDL chooses another for a window that OpenGL draws.
visual() {
    xwininfo -id "$wid" | sed -n 's/^ *Visual: *//p'
}

# The three pictures in the way the window draws at the moment ($way).
check_way() {
    start
    wait_for_frames 1
    wait_for_look 1 "the title"
    print_screen 1 "the title"
    drawn_visual=$(visual)
    end_process "$pid"

    start --input "$rec"
    wait_for_frames 20
    xdotool key Pause
    wait_for_held_picture
    count_frames
    held=$frame_count
    [ "$held" -lt $((result - 1)) ] || fail "$way: Pause came after the play"
    wait_for_look "$held" "picture $held, held by Pause"
    xdotool key space  # goes on; the recording's keys alone reach the game
    wait_for_frames "$result"
    wait_for_look "$result" "the result"
    print_screen "$result" "the result"
    end_process "$pid"
    echo "PASS: $way: the title, play picture $held and the result are zfdk-look's" \
         "pixels; Print Screen saved the native title and result"
}

runs=0
compared=0
start_openbox
openbox_pid=$!
way="X11 shared image"
check_way
plain_visual=$drawn_visual

way="graphics card"
export force_gl_renderer="a card"  # Mesa's renderer: no longer named as drawing in software
check_way
unset force_gl_renderer
# A window that draws in software is made again without OpenGL, so it would have the plain
# window's visual.
[ "$drawn_visual" != "$plain_visual" ] ||
    fail "the window is not OpenGL's (visual $drawn_visual, as without a card)"

way="SDL's window surface"
end_process "$openbox_pid"
start_xserver "$screen" -extension MIT-SHM
xdpyinfo -queryExtensions | grep -q MIT-SHM && fail "the server still shares memory"
start_openbox
check_way
echo "PASS: $compared device pixels compared, none differing"
