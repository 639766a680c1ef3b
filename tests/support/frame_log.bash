# Waiting for a program in a window to reach a state by the pictures it shows, not by fixed
# sleeps: started with ZFDK_FRAME_LOG=$frame_log, it writes one line per picture shown. Waits
# watch the program $pid; the calling script defines fail.
#   source tests/support/frame_log.bash
#   new_frame_log; ZFDK_FRAME_LOG=$frame_log PROGRAM & pid=$!; wait_for_frames 1

# In the script's working folder; relative, so that a program under wine finds it too.
frame_log=frames.log

# Empties the log for the program started next.
new_frame_log() {
    : >"$frame_log"
}

# Pictures shown so far, in `frame_count`. Counted in the shell itself: the waits below poll
# often, and a busy machine is slow to start processes.
count_frames() {
    mapfile -t <"$frame_log"
    frame_count=${#MAPFILE[@]}
}

# Waits until the program has shown $1 pictures in all (up to a minute: the machine may be
# busy).
wait_for_frames() {
    local want=$1 deadline=$((SECONDS + 60))
    while count_frames && [ "$frame_count" -lt "$want" ]; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended after $frame_count of $want pictures"
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "only $frame_count of $want pictures shown in a minute"
        sleep 0.02
    done
}

# Waits for $1 more pictures than shown so far.
wait_for_more_frames() {
    count_frames
    wait_for_frames $((frame_count + $1))
}

# Waits until the program holds its picture, as a key wait does: it shows it once and then
# nothing, while play shows one every 50 ms. Held means nothing new for half a second.
wait_for_held_picture() {
    local seen=-1 since=0 now deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        count_frames
        now=$((${EPOCHREALTIME//[!0-9]/} / 1000))
        if [ "$frame_count" != "$seen" ]; then
            seen=$frame_count
            since=$now
        elif [ $((now - since)) -ge 500 ]; then
            return 0
        fi
        sleep 0.02
    done
    fail "the program still shows new pictures after a minute"
}
