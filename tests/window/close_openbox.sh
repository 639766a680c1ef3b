#!/usr/bin/env bash
# Closing the window during play, 20 times in a row, under the openbox window manager.
#   tests/window/close_openbox.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"
start_openbox
close_twenty_times
