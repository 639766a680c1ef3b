# An X server of the script's own for the window tests and benchmarks: Xvfb picks a free display
# itself (so servers started side by side never race for one), takes local connections only,
# names its display only once it serves, and never resets between clients. It ends with the
# script, after the script's background jobs, and before the steps given to on_exit (use
# on_exit instead of an EXIT trap).
#   source tests/support/xserver.bash; start_xserver 1280x1024   # sets DISPLAY, xserver_pid

xserver_pid=""
xserver_start=""  # its start time: once it has ended, its process number may go to another
xserver_dir=""
exit_steps=()

# Runs the command line $1 when the script ends.
on_exit() {
    exit_steps+=("$1")
}

# The script's clients of the server (its jobs) are ended and waited for, SIGKILL for those
# still there after 5 s, so that none outlives the script.
run_exit_steps() {
    local step
    local -a left
    read -ra left <<<"$(jobs -rp | tr '\n' ' ')"
    if [ ${#left[@]} -gt 0 ]; then
        kill "${left[@]}" 2>/dev/null || true
        for _ in $(seq 100); do
            [ -z "$(jobs -rp)" ] && break
            sleep 0.05
        done
        read -ra left <<<"$(jobs -rp | tr '\n' ' ')"
        [ ${#left[@]} -eq 0 ] || kill -KILL "${left[@]}" 2>/dev/null || true
        wait 2>/dev/null || true
    fi
    stop_xserver
    for step in "${exit_steps[@]}"; do
        eval "$step" || true
    done
}
trap run_exit_steps EXIT

# Starts a server with one screen of $1 (WIDTHxHEIGHT, 24 bits deep) and Xvfb's further options
# after it, ending a running one first, and waits until it serves.
start_xserver() {
    stop_xserver
    xserver_dir=$(mktemp -d)
    mkfifo "$xserver_dir/display"
    # -noreset: a server that resets whenever its last client leaves drops or refuses clients
    # connecting meanwhile, and tests start short-lived clients (xdotool) while the game starts.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset "${@:2}" \
        3>"$xserver_dir/display" </dev/null >/dev/null 2>"$xserver_dir/log" &
    xserver_pid=$!
    disown "$xserver_pid"  # a kill in the middle of a test is that test's business, not news
    xserver_start=$(cut -d' ' -f22 "/proc/$xserver_pid/stat" 2>/dev/null || true)
    # Xvfb writes the display's number once it is ready for clients, or ends without it.
    local number=""
    read -r -t 60 number <"$xserver_dir/display" || true
    if [ -z "$number" ] || ! xserver_running; then
        echo "FAIL: Xvfb did not start: $(grep -v '^(EE) *$' "$xserver_dir/log" | tail -2)"
        exit 1
    fi
    export DISPLAY=":$number"
}

# True while the server started last runs.
xserver_running() {
    [ -n "$xserver_pid" ] &&
        [ "$(cut -d' ' -f22 "/proc/$xserver_pid/stat" 2>/dev/null)" = "$xserver_start" ]
}

# Ends the server and waits until it is gone and its display free again.
stop_xserver() {
    if xserver_running; then
        kill "$xserver_pid" 2>/dev/null || true
        for _ in $(seq 100); do
            xserver_running || break
            sleep 0.05
        done
        if xserver_running; then
            kill -KILL "$xserver_pid" 2>/dev/null || true
        fi
    fi
    xserver_pid=""
    if [ -n "$xserver_dir" ]; then
        rm -rf "$xserver_dir"
        xserver_dir=""
    fi
}
