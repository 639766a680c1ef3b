# The game's window under wine, once shown (wine may take a while to start on a busy machine):
# sets wid, or fails with what the game said on stderr.txt. The calling script defines fail.
#   source tests/support/wine_window.bash; find_wine_window
find_wine_window() {
    wid=""
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name '^ZFDK$' 2>/dev/null | head -1 || true)
        [ -n "$wid" ] && return 0
        sleep 0.1
    done
    fail "no window: $(cat stderr.txt)"
}
