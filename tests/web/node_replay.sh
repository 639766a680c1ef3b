#!/usr/bin/env bash
# The node build against the native one: every input file of the repository replayed with
# --frame-hashes gives the same lines, stdout, stderr and exit status; the command line answers
# alike; --frames and --gif end with status 2 as not in this build.
#   tests/web/node_replay.sh NATIVE_ZFDK NODE_ZFDK_JS
set -uo pipefail
native=$1
node_zfdk=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# Runs both builds with the same arguments in a folder each; compares what they wrote.
same() {
    local name=$1
    shift
    mkdir -p "$work/native" "$work/node"
    (cd "$work/native" && "$native" "$@" >out 2>err </dev/null; echo $? >status)
    (cd "$work/node" && node "$node_zfdk" "$@" >out 2>err </dev/null; echo $? >status)
    for f in status out err hashes; do
        if [ -e "$work/native/$f" ] || [ -e "$work/node/$f" ]; then
            cmp -s "$work/native/$f" "$work/node/$f" || fail "$name: $f differs"
        fi
    done
    [ -s "$work/native/status" ] || fail "$name: no status"
    echo "$name: status $(cat "$work/native/status"), $(cat "$work/native/hashes" 2>/dev/null | wc -l) lines written"
    rm -rf "$work/native" "$work/node"
}

for input in "$root/demo/demo.input" "$root"/tests/e2e/inputs/*.input; do
    same "$(basename "$input")" --headless --input "$input" --frame-hashes hashes
done
# Recording while replaying writes the same file.
same "record-input" --headless --input "$root/demo/demo.input" --record-input hashes
same "--help" --help
same "--version" --version
same "bad option" --bogus
same "missing input" --headless --input "$work/none.input"
same "no input" --headless

for option in --frames --gif; do
    (cd "$work" && node "$node_zfdk" --headless --input "$root/demo/demo.input" "$option" x \
        >/dev/null 2>err)
    status=$?
    [ "$status" -eq 2 ] || fail "$option: status $status, not 2"
    grep -q "not in this build" "$work/err" || fail "$option: $(cat "$work/err")"
done

[ "$failed" -eq 0 ] && echo "PASS: the node build matches the native build"
exit "$failed"
