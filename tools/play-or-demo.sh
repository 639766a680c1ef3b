#!/usr/bin/env bash
# `make run`: plays in a window; where no window can be had (no display named, or one that
# cannot be opened), renders the recorded demo to demo.gif instead and says why.
#   tools/play-or-demo.sh BUILD_DIR
set -uo pipefail
build=$1
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$build/game/zfdk"
    status=$?
    # 4: no window could be opened (the game has said why in one line).
    if [ "$status" != 4 ]; then
        exit "$status"
    fi
    echo "The display cannot be opened: rendering the recorded demo to demo.gif instead."
else
    echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): rendering the recorded demo to demo.gif instead."
fi
exec make --no-print-directory demo PLAY_BUILD="$build"
