#!/usr/bin/env bash
# The Windows build shows the very same pictures as the native one: every input file of the game
# and a session of every showcase screen, replayed headless under wine, give the native build's
# frame hashes line for line, the same stdout and stderr bytes and the same exit status; and
# zfdk-draw writes the same PNG file.
#   tests/windows/hashes.sh NATIVE_BUILD WINDOWS_BUILD
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../tools/windows/wine.bash"
native=$(realpath "$1")
windows=$(realpath "$2")
root=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The showcase's screens in turn: keys through the pages, a typed line, the fade, the cursors.
printf '%s\n' "1000 key 32" "2000 key 32" "3000 key 32" "4000 key 32" "5000 key 32" \
    "6000 key 72" "7000 key 105" "8000 key 8" "9000 key 111" "10000 key 13" "11000 key 32" \
    "15000 key 32" "15100 mouse 200 120" "15200 key 32" "15300 mouse 10 10" "15400 key 32" \
    "15600 key 32" >"$work/showcase.input"

failed=0
# compare NAME NATIVE_PROGRAM WINDOWS_PROGRAM INPUT
compare() {
    local name=$1 input=$4
    set +e
    "$2" --headless --input "$input" --frame-hashes "$work/n.hashes" >"$work/n.out" 2>"$work/n.err"
    local n_status=$?
    wine "$3" --headless --input "$input" --frame-hashes "$work/w.hashes" \
        >"$work/w.out" 2>"$work/w.err"
    local w_status=$?
    set -e
    local problems=()
    [ -s "$work/n.hashes" ] || problems+=("no native hashes")
    cmp -s "$work/n.hashes" "$work/w.hashes" || problems+=("hashes differ")
    cmp -s "$work/n.out" "$work/w.out" || problems+=("stdout differs")
    cmp -s "$work/n.err" "$work/w.err" || problems+=("stderr differs")
    [ "$n_status" = "$w_status" ] || problems+=("exit $w_status, native $n_status")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "PASS: $name: $(wc -l <"$work/n.hashes") pictures, exit $n_status"
    else
        echo "FAIL: $name: ${problems[*]}"
        diff "$work/n.hashes" "$work/w.hashes" | head -4 || true
        failed=1
    fi
}

for input in "$root"/demo/demo.input "$root"/tests/e2e/inputs/*.input; do
    compare "$(basename "$input" .input)" "$native/game/zfdk" "$windows/zfdk.exe" "$input"
done
compare showcase "$native/tools/zfdk-showcase" "$windows/zfdk-showcase.exe" "$work/showcase.input"

# Circles, arcs, an ellipse, a triangle and text through zfdk-draw, with values it prints.
script='kreis 160 100 90 40
kreis_grad 60 60 40 298 100
ellipse_grad 200 120 70 30 318 50
dreieck 10 190 300 150 200 20 70
printu 20 180 15 0 "Ebene 3"
kreis_datx 298 1000
kreis_daty 318 1000'
echo "$script" | "$native/tools/zfdk-draw" - -o "$work/native.png" >"$work/n.out"
echo "$script" | wine "$windows/zfdk-draw.exe" - -o "$work/windows.png" >"$work/w.out"
if cmp -s "$work/native.png" "$work/windows.png" && cmp -s "$work/n.out" "$work/w.out"; then
    echo "PASS: zfdk-draw: the same PNG file and values"
else
    echo "FAIL: zfdk-draw: the PNG files or printed values differ"
    failed=1
fi
exit $failed
