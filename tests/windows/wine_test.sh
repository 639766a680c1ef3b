#!/usr/bin/env bash
# Runs one of the Windows build's test programs under wine, for ctest.
#   wine_test.sh PROGRAM.exe ARGS...
# Now and then wine ends a program before any of it has run (seen once among 247 started side
# by side): a failing status and not a byte written, where a test program always writes its
# first line before its first test. Only such a start is tried again (three starts at most),
# and each retry is noted in wine-restarts.log beside the program, which tests/windows/run.sh
# shows. A program that wrote anything keeps its status, passed or failed.
set -u
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

unrun() {
    [ "$status" -ne 0 ] && [ ! -s "$work/out" ] && [ ! -s "$work/err" ]
}

for start in 1 2 3; do
    wine "$@" >"$work/out" 2>"$work/err"
    status=$?
    unrun && [ "$start" -lt 3 ] || break
    echo "$(basename "$1") ${2:-}: wine ended start $start unrun (status $status)" \
        >>"$(dirname "$1")/wine-restarts.log"
done
if unrun; then
    echo "wine ended $(basename "$1") three times before it ran (status $status)" >"$work/err"
fi
cat "$work/out"
cat "$work/err" >&2
exit "$status"
