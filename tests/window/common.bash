# Shared by the window tests: runs the calling script inside its own X server, and starts the
# game in a 640 x 400 window (square pixels at scale 2) with the given extra options, past the
# title. Sets pid, wid and the window's X, Y.
#   source common.bash "$@"; start_game OPTIONS...
build=$(realpath "$1")
if [ "${ZFDK_IN_XVFB:-}" != 1 ]; then
    ZFDK_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export ASAN_OPTIONS=detect_leaks=0  # the X and D-Bus libraries keep memory until exit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}

start_game() {
    "$build/game/zfdk" --scale 2 --no-aspect "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    wid=$(xdotool search --sync --onlyvisible --name ZFDK | head -1)
    sleep 0.3
    xdotool key --window "$wid" space
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}
