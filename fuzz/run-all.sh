#!/usr/bin/env bash
# Builds the fuzz targets with clang in BUILD_DIR and runs them side by side, each for about
# 30 s on a copy of its seed corpus (new corpus files go to the copy, never into the
# repository). Exits non-zero when a target finds a crash, a leak, a time-out or a sanitizer
# report; the reproducer and the log are kept in BUILD_DIR/fuzz-runs/<target>/.
# Usage: fuzz/run-all.sh BUILD_DIR [SECONDS]
set -euo pipefail

build=${1:?usage: fuzz/run-all.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
mkdir -p "$build"
build=$(cd "$build" && pwd)
targets=(fuzz_input_file fuzz_draw_script fuzz_cursor_file fuzz_drawing)

(cd "$source_dir" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" --target "${targets[@]}"

runs=$build/fuzz-runs
pids=()
for t in "${targets[@]}"; do
    work="$runs/$t"
    rm -rf "$work"
    mkdir -p "$work/corpus"
    cp "$here/corpus/$t/"* "$work/corpus/"
    (cd "$work" && exec "$build/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -timeout=10 -print_final_stats=1 corpus >"$work/log" 2>&1) &
    pids+=($!)
done

failed=()
for k in "${!targets[@]}"; do
    t=${targets[$k]}
    work="$runs/$t"
    if wait "${pids[$k]}"; then
        echo "== $t: $(grep -E '^#[0-9]+.*DONE' "$work/log" || echo done)"
    else
        echo "== $t FAILED, reproducer and log in $work:"
        tail -n 40 "$work/log"
        failed+=("$t")
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found faults in: ${failed[*]}"
    exit 1
fi
echo "fuzzing: no findings"
