# Shared by the window tests: runs the calling script inside its own X server, and starts the
# game in a 640 x 400 window (square pixels at scale 2) with the given extra options, past the
# title into play. Sets pid, wid and the window's X, Y. A program started with
# ZFDK_FRAME_LOG=$frame_log after new_frame_log can be waited for by the pictures it shows.
#   source common.bash "$@"; start_game OPTIONS...
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../support/xserver.bash"
source "$here/../support/frame_log.bash"
export ASAN_OPTIONS=detect_leaks=0  # the X and D-Bus libraries keep memory until exit
work=$(mktemp -d)
on_exit 'rm -rf "$work"'
cd "$work"
export ZFDK_SCREENSHOT_DIR=$work  # Print Screen saves here, not in the home's pictures folder
start_xserver "${screen:-1280x1024}"

fail() {
    echo "FAIL: $*"
    exit 1
}

start_game() {
    new_frame_log
    ZFDK_FRAME_LOG=$frame_log "$build/game/zfdk" --scale 2 --no-aspect "$@" \
        >stdout.txt 2>stderr.txt &
    pid=$!
    find_window
    wait_for_frames 1  # the title, waiting for its key
    xdotool key --window "$wid" space
    wait_for_frames 2  # the first frame of play
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Starts openbox, less its Print key (Debian's binds it to a screenshot tool of its own; here it
# is the game's), and waits until it manages windows: on a new machine it takes the screen well
# before it puts a window in a frame, and a window shown in between stays unmapped.
start_openbox() {
    sed '/<keybind key="Print">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$work/rc.xml"
    openbox --sm-disable --config-file "$work/rc.xml" >/dev/null 2>&1 &
    /usr/bin/python3 "$here/wm_manages.py" 60 || fail "openbox did not manage a window in 60 s"
}

# Ends process $1 (a job of the script): SIGTERM, then SIGKILL after 5 s.
end_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Waits up to `2` seconds for process $1 to end; its status in `status`.
wait_for_end() {
    local limit=$(( $2 * 20 ))
    for _ in $(seq "$limit"); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$1" 2>/dev/null && { kill -KILL "$1"; fail "the game did not end"; }
    status=0
    wait "$1" || status=$?
}

# The game's window once it is shown; xdotool's search may fail while a window of the window
# manager's comes or goes, so it is asked again.
find_window() {
    wid=""
    for _ in $(seq 600); do  # 30 s: the machine may be busy
        wid=$(xdotool search --onlyvisible --name ZFDK 2>/dev/null | head -1) || true
        [ -n "$wid" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended before its window showed: $(cat stderr.txt)"
        sleep 0.05
    done
    end_process "$pid"
    fail "no window appeared; stderr: $(cat stderr.txt)"
}

close_twenty_times() {
    for run in $(seq 20); do
        new_frame_log
        ZFDK_FRAME_LOG=$frame_log "$build/game/zfdk" --scale 2 >stdout.txt 2>stderr.txt &
        pid=$!
        find_window
        wait_for_frames 1
        xdotool key --window "$wid" space
        wait_for_frames 4  # a few frames into play
        /usr/bin/python3 "$here/send_close.py" "$wid"
        wait_for_end "$pid" 10
        [ "$status" = 0 ] || fail "close $run: status $status; stderr: $(cat stderr.txt)"
        [ ! -s stderr.txt ] || fail "close $run: stderr: $(cat stderr.txt)"
        grep -q "Programmiert von" stdout.txt || fail "close $run: no credits"
    done
    echo "PASS: 20 closes, each with status 0, the credits and nothing on stderr"
}
