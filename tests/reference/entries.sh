#!/usr/bin/env bash
# The library's reference against the public headers it documents: every routine they declare
# has an entry, and no entry outlives its routine; every manual page renders without a warning
# and names its routine; every example runs again, a script through zfdk-draw and a program
# headless on its input file, without an error or a message; the HTML page has every entry
# with its picture, a 320 x 200 PNG.
# Usage: tests/reference/entries.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(realpath "$1")
build=$(realpath "$2")
out=$build/reference
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A declaration starts a line with its return type and name and an opening parenthesis.
mapfile -t routines < <(
    cd "$src" && grep -hoP '^(?!struct |extern |namespace |return )[A-Za-z_][\w]*[ *]+\K[A-Za-z_]\w*(?=\()' \
        lib/graphic/graphic.h lib/zepnw/zepnw.h lib/mouse/mouse.h lib/schrift/schrift.h \
        platform/program.h)
[ "${#routines[@]}" -gt 40 ] || fail "only ${#routines[@]} routines found in the headers"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

man_clean() {  # PAGE NAME: renders without a warning and its NAME line starts with NAME
    local rendered
    rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$1" 2>&1 >/dev/null) ||
        fail "$1: man fails"
    [ -z "$rendered" ] || fail "$1: man warns: $rendered"
    MANWIDTH=80 man -l "$1" 2>/dev/null | grep -A1 '^NAME' | tail -1 | grep -q "^ *$2 - " ||
        fail "$1: its NAME line is not '$2 - ...'"
}

for name in "${routines[@]}"; do
    [ -f "$src/docs/reference/$name.md" ] || { fail "no entry docs/reference/$name.md"; continue; }
    man_clean "$out/man/$name.3zfdk" "$name"
    grep -q "<h2 id=\"$name\">" "$out/site/reference.html" || fail "reference.html has no entry $name"
    grep -q "src=\"reference/$name.png\"" "$out/site/reference.html" ||
        fail "reference.html shows no picture for $name"
    file "$out/site/reference/$name.png" | grep -q '320 x 200, 8-bit colormap' ||
        fail "$name's picture is not a 320 x 200 indexed PNG"
    grep -qw "$name" "$out/man/libzfdk.3" || fail "libzfdk(3) does not name $name"

    if [ -f "$out/examples/$name.txt" ]; then
        "$build/tools/zfdk-draw" "$out/examples/$name.txt" -o "$work/$name.png" \
            >/dev/null 2>"$work/$name.err" || fail "$name's example fails in zfdk-draw"
    else
        (cd "$work" && "$build/tools/reference/zfdk_example_$name" --headless --input "$out/examples/$name.input" \
            >/dev/null 2>"$work/$name.err") || fail "$name's example program fails"
    fi
    [ ! -s "$work/$name.err" ] || fail "$name's example says: $(cat "$work/$name.err")"
done
man_clean "$out/man/libzfdk.3" libzfdk

declare -A declared=([libzfdk]=1)
for name in "${routines[@]}"; do declared[$name]=1; done
for page in "$src"/docs/reference/*.md; do
    name=$(basename "$page" .md)
    [ -n "${declared[$name]+x}" ] || fail "docs/reference/$name.md documents no routine of the headers"
done

[ "$failures" -eq 0 ] || exit 1
echo "reference: ${#routines[@]} routines, each with an entry, a clean manual page and a working example"
