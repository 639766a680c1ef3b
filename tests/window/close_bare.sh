#!/usr/bin/env bash
# Closing the window during play, 20 times in a row, with no window manager: the close request
# is sent as a window manager sends it. Every run must end with status 0, the credits on
# stdout and nothing at all on stderr.
#   tests/window/close_bare.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"
close_twenty_times
