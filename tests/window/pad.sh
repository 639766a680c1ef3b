#!/usr/bin/env bash
# A virtual pad plays the game in a window of an X server of its own (the test program's
# VirtualPad test, in-process: SDL's virtual joystick is the process's own).
#   tests/window/pad.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/common.bash" "$@"

ZFDK_PAD_WINDOW=1 "$build/tests/zfdk_sdl_tests" --gtest_filter='VirtualPad.*' \
    --gtest_brief=1 >out.txt 2>&1 || fail "$(cat out.txt)"
grep -q "1 test.* PASSED\|PASSED.*1 test" out.txt || fail "the test did not run: $(cat out.txt)"
echo "PASS: a virtual pad scored"
