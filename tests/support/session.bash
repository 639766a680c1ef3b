# The played session both window tests share (the native window and the Windows one under
# wine): aim at the first figure, hit it with the button held, take a screenshot, end the
# game, and check what it left behind. The calling script defines fail and has started the
# game with ZFDK_FRAME_LOG=$frame_log (frame_log.bash).

# The first figure's hit point after N moves, as "x y", from the game's own launch and flight:
#   read -r tx ty < <(first_hit_point NATIVE_BUILD N)
first_hit_point() {
    "$1/tests/zfdk-first-hit-point" "$2"
}

# In a window at (X, Y) showing the picture at scale 2 with square pixels, in play: holds the
# button on picture pixel (TX, TY) until the first figure has flown N moves and some, takes a
# screenshot with Print Screen, ends the game with a key and passes the result screen.
play_to_result() {
    local x=$1 y=$2 tx=$3 ty=$4 n=$5
    # Picture pixel (px, py) covers window pixels 2px, 2px + 1.
    xdotool mousemove $((x + 2 * tx + 1)) $((y + 2 * ty + 1))
    wait_for_more_frames 2
    xdotool mousedown 1
    wait_for_frames $((n + 10))  # the title and n + 9 frames
    xdotool key Print
    wait_for_more_frames 4
    xdotool mouseup 1
    xdotool key space
    wait_for_held_picture  # the result screen
    xdotool key space
}

# After play_to_result in the current folder, with stdout.txt, stderr.txt and the pictures in
# window/: the screenshot, the credits, and more frames than the N moves before the hit.
check_session() {
    local n=$1 size pictures
    [ -f zfdk-0001.png ] || fail "Print Screen wrote no zfdk-0001.png"
    grep -q "zfdk-0001.png" stderr.txt || fail "the screenshot's name was not printed"
    size=$(od -An -tu1 -j16 -N8 zfdk-0001.png | tr -s ' ')
    [ "$size" = " 0 0 1 64 0 0 0 200" ] || fail "screenshot is not 320 x 200: $size"
    grep -q "Programmiert von" stdout.txt || fail "no credits on stdout"
    pictures=$(ls window | wc -l)
    frames=$((pictures - 2))  # the title and the result screen besides the frames
    [ "$frames" -gt $((n + 5)) ] || fail "the game ended after $frames frames, before Print Screen"
}

# The result screen a session of hits ends on, drawn with zfdk-draw and compared with a
# picture: prints the number of hits (1 ... 3) PICTURE shows, or fails when it shows none.
#   hits=$(result_hits ZFDK_DRAW PICTURE LAUNCHES)
result_hits() {
    local draw=$1 picture=$2 launches=$3 hits expected
    expected=$(mktemp --suffix=.png)
    for hits in 1 2 3; do
        printf '%s\n' 'button_zep 0 0 320 200 0 0 0' 'printu 120 100 35 0 "Punkte:"' \
            'printu 120 120 35 0 "getroffen:     von: "' "printi 170 100 120 0 $((12 * hits))" \
            "printi 170 120 120 0 $hits" "printi 220 120 120 0 $launches" \
            'printu 140 190 25 0 "Leertaste"' | "$draw" - -o "$expected"
        if cmp -s "$expected" "$picture"; then
            rm -f "$expected"
            echo "$hits"
            return 0
        fi
    done
    rm -f "$expected"
    return 1
}
