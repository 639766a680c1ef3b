#!/usr/bin/env bash
# Print Screen in games started from a folder they cannot write to, as an installed game is:
# the pictures go to the player's pictures folder (XDG_PICTURES_DIR, a translated name here),
# in a folder named after the program that is made when needed, numbered on across games with
# no file replaced, and the printed line names the full path. ZFDK_SCREENSHOT_DIR chooses
# another folder, --screenshot-dir wins over it, and a folder that cannot be written gives one
# line while the game goes on to its normal end. As root the games run as nobody, for whom
# permissions still hold.
#   tests/window/screenshots.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"
unset ZFDK_SCREENSHOT_DIR XDG_CONFIG_HOME XDG_CACHE_HOME  # the player's own, in the home below

home=$work/home
mine=$work/mine  # a folder of the player's own
mkdir -p "$home/.config" "$mine" installed locked
printf '%s\n' '# written by xdg-user-dirs-update' 'XDG_DESKTOP_DIR="$HOME/Schreibtisch"' \
    'XDG_PICTURES_DIR="$HOME/Bilder"' >"$home/.config/user-dirs.dirs"
chmod 555 installed locked
player=()
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$work"
    chown -R 65534:65534 "$home" "$mine"
    player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
pictures=$home/Bilder

# Plays one game of PROGRAM from the read-only folder with the given environment and options:
# past the title, Print Screen SHOTS times (each answered by a line on stderr), then keys to
# the end (space past the result screen, Escape for the showcase). Leaves stdout.txt and
# stderr.txt.
#   play PROGRAM SHOTS [VAR=VALUE ...] [-- OPTIONS...]
play() {
    local program=$1 shots=$2 vars=() key
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    # A server of its own for each game: keys that end one game could reach the next as held.
    start_xserver 1280x1024
    (cd installed && exec env HOME="$home" "${vars[@]}" "${player[@]}" "$build/$program" \
        --scale 2 --no-aspect "$@" >"$work/stdout.txt" 2>"$work/stderr.txt") &
    pid=$!
    find_window
    sleep 0.3
    xdotool key --window "$wid" space || fail "$(cat "$work/stderr.txt")"
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove $((X + 100)) $((Y + 100))
    sleep 0.2
    for shot in $(seq "$shots"); do
        xdotool key Print
        for _ in $(seq 100); do
            [ "$(wc -l <"$work/stderr.txt")" -ge "$shot" ] && break
            sleep 0.05
        done
    done
    key=space
    [ "$program" = game/zfdk ] || key=Escape
    for _ in $(seq 20); do  # until the program ends; the window may go at any of them
        kill -0 "$pid" 2>/dev/null || break
        xdotool key --window "$wid" "$key" 2>/dev/null || true
        sleep 0.5
    done
    wait_for_end "$pid" 10
    [ "$status" = 0 ] || fail "$program: exit status $status: $(cat "$work/stderr.txt")"
}

# The picture at PATH is a 320 x 200 PNG.
is_screenshot() {
    [ "$(od -An -tu1 -j16 -N8 "$1" 2>/dev/null | tr -s ' ')" = " 0 0 1 64 0 0 0 200" ]
}

# Two games, two pictures each: the folder is made, the numbers go on, nothing is replaced.
play game/zfdk 2
play game/zfdk 2
printf 'screenshot saved: %s\n' "$pictures"/zfdk/zfdk-000{1,2,3,4}.png >expected.txt
sed -n '/^screenshot/p' stderr.txt >lines.txt
[ -z "$(ls -A installed)" ] || fail "the working folder was written: $(ls -A installed)"
[ "$(ls "$pictures/zfdk")" = "$(printf 'zfdk-%04d.png\n' 1 2 3 4)" ] ||
    fail "the pictures folder holds: $(ls "$pictures/zfdk")"
for n in 1 2 3 4; do
    is_screenshot "$pictures/zfdk/zfdk-000$n.png" || fail "zfdk-000$n.png is no 320 x 200 PNG"
done
[ "$(tail -2 expected.txt)" = "$(cat lines.txt)" ] ||
    fail "the second game printed: $(cat stderr.txt)"
grep -q "Programmiert von" stdout.txt || fail "no credits"
echo "PASS: four pictures from two games in $pictures/zfdk, paths printed, none replaced"

# The environment's folder, and the option over it; that one cannot be made: one line.
play game/zfdk 1 ZFDK_SCREENSHOT_DIR="$mine/env"
[ "$(cat stderr.txt)" = "screenshot saved: $mine/env/zfdk-0001.png" ] ||
    fail "with ZFDK_SCREENSHOT_DIR: $(cat stderr.txt)"
is_screenshot "$mine/env/zfdk-0001.png" || fail "no picture in ZFDK_SCREENSHOT_DIR"
play game/zfdk 1 ZFDK_SCREENSHOT_DIR="$mine/env" -- --screenshot-dir "$work/locked/shots"
[ "$(wc -l <stderr.txt)" = 1 ] &&
    grep -q "^screenshot not saved: $work/locked/shots: .*denied" stderr.txt ||
    fail "an unwritable --screenshot-dir gave: $(cat stderr.txt)"
grep -q "Programmiert von" stdout.txt || fail "the game did not go on to its end"
[ "$(ls "$mine/env")" = zfdk-0001.png ] || fail "the option did not win: $(ls "$mine/env")"
[ "$(ls "$pictures/zfdk" | wc -l)" = 4 ] || fail "the pictures folder changed"
echo "PASS: ZFDK_SCREENSHOT_DIR, then --screenshot-dir over it; an unwritable folder gives one line"

# Every program has a folder of its own.
play tools/zfdk-showcase 1
[ "$(cat stderr.txt)" = "screenshot saved: $pictures/zfdk-showcase/zfdk-0001.png" ] ||
    fail "the showcase printed: $(cat stderr.txt)"
is_screenshot "$pictures/zfdk-showcase/zfdk-0001.png" || fail "no showcase picture"
echo "PASS: the showcase saves in $pictures/zfdk-showcase"
