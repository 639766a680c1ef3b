#!/usr/bin/env bash
# Print Screen in the Windows window under wine: pictures go to the player's pictures folder
# (the known folder, which wine keeps in the home folder's Pictures), in a folder named after
# the program, numbered on with none replaced, and the printed line names the full path;
# --screenshot-dir chooses another folder. The second game shows the CRT look: the window shows
# another picture, the file saved is the same. The prefix and home are the test's own, so
# nothing lands in a real home.
#   tests/windows/screenshots.sh WINDOWS_BUILD
set -euo pipefail
windows=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../support/xserver.bash"
source "$here/../support/wine_window.bash"
source "$here/../support/frame_log.bash"
work=$(mktemp -d)
on_exit 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$work" || true'
start_xserver 1280x1024
export HOME=$work/home
mkdir -p "$HOME/Pictures" "$work/run"
export WINEPREFIX=$work/prefix
unset ZFDK_SCREENSHOT_DIR
source "$here/../../tools/windows/wine.bash"
cd "$work/run"

fail() {
    echo "FAIL: $*"
    exit 1
}

# The pictures saved so far under $1.
count_shots() {
    { find "$1" -name 'zfdk-*.png' 2>/dev/null || true; } | wc -l
}

# One game: the window captured at the title (shown-N.png for the Nth game), Print Screen there,
# waiting until the picture is saved in $1, then keys to the game's end.
played=0
play() {
    local folder=$1
    shift
    local before
    before=$(count_shots "$folder")
    new_frame_log
    ZFDK_FRAME_LOG=$frame_log wine "$windows/zfdk.exe" --no-aspect "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    find_wine_window
    wait_for_frames 1  # the title, waiting for its key
    sleep 0.5
    played=$((played + 1))
    import -window "$wid" "$work/shown-$played.png"
    xdotool key --window "$wid" Print 2>/dev/null
    for _ in $(seq 200); do
        [ "$(count_shots "$folder")" -gt "$before" ] && break
        sleep 0.1
    done
    xdotool key --window "$wid" space 2>/dev/null
    wait_for_frames 3  # playing
    xdotool key --window "$wid" space 2>/dev/null
    wait_for_held_picture  # the result screen
    xdotool key --window "$wid" space 2>/dev/null
    wait "$pid" || fail "status $?: $(cat stderr.txt)"
}

play "$HOME"
play "$HOME" --look crt
shots=$(find "$HOME" -name 'zfdk-*.png' | sort)
[ "$(echo "$shots" | wc -l)" = 2 ] && [[ "$shots" == */Pictures/zfdk/zfdk-0001.png*zfdk-0002.png ]] ||
    fail "the pictures folder holds: $shots; said: $(cat stderr.txt)"
grep -q 'zfdk-0002.png' stderr.txt || fail "the printed line names no path: $(cat stderr.txt)"
play "$WINEPREFIX/drive_c/shots" --screenshot-dir 'C:\shots'
[ -f "$WINEPREFIX/drive_c/shots/zfdk-0001.png" ] || fail "--screenshot-dir not used: $(cat stderr.txt)"
cmp "$HOME/Pictures/zfdk/zfdk-0001.png" "$HOME/Pictures/zfdk/zfdk-0002.png" ||
    fail "Print Screen saved another picture in the CRT look"
[ "$(compare -metric AE "$work/shown-1.png" "$work/shown-2.png" null: 2>&1 || true)" -gt 1000 ] ||
    fail "the window does not show the CRT look"
echo "PASS: two games' pictures in $(dirname "${shots%%$'\n'*}"), --screenshot-dir over it; the CRT look shows in the window, not in the file"
