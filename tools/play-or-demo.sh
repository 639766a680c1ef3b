#!/usr/bin/env bash
# `make run`: plays in a window; where no window can be had (no display named, or one that
# cannot be opened), renders the recorded demo to demo.gif instead and says why.
#   tools/play-or-demo.sh BUILD_DIR
set -uo pipefail
build=$1
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    errors=$(mktemp)
    trap 'rm -f "$errors"' EXIT
    # stderr reaches the player as it is written, and is kept to tell why the game ended.
    { "$build/game/zfdk" 2>&1 >&3 3>&- | tee "$errors" >&2; } 3>&1
    status=${PIPESTATUS[0]}
    if [ "$status" != 1 ] || ! grep -q "^cannot open the display\|^no display available" "$errors"; then
        exit "$status"
    fi
    echo "The display cannot be opened: rendering the recorded demo to demo.gif instead."
else
    echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): rendering the recorded demo to demo.gif instead."
fi
exec make --no-print-directory demo PLAY_BUILD="$build"
