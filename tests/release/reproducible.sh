#!/usr/bin/env bash
# Two builds of the last commit, in two clones at different paths, started at different times,
# with another time zone and umask, must give byte-identical Debian packages (the game, the
# libretro core, the kit) and Windows zip and installer. Both clones build side by side; the
# Windows libraries come from one finished prefix (their own build is Debian's sources, not
# ours). On a difference diffoscope shows it. The packaged game and core must also replay every
# input file to the test build's frame hashes.
#   tests/release/reproducible.sh NATIVE_BUILD WINDOWS_DEPS   (e.g. build build-win/deps)
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
native=$(realpath "$1")
deps=$(realpath "$2")
[ -f "$deps/.complete" ] || { echo "FAIL: $deps is no finished library prefix" >&2; exit 1; }
work=$(mktemp -d /tmp/zfdk-repro.XXXXXX)
trap 'rm -rf "$work"' EXIT
jobs=$(( $(nproc) / 2 ))
version=$(sed -n 's/^project(zfdk VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

# build CLONE: the packages and the Windows zip and installer, logged in CLONE.log.
build() {
    local clone=$1
    (
        cd "$clone"
        make package PACKAGE_BUILD=build-package JOBS="$jobs" &&
            make windows WINBUILD=build-win ZFDK_DEPS="$deps" WINDOWS_TESTS=OFF JOBS="$jobs"
    ) >"$clone.log" 2>&1
}

git clone -q "$root" "$work/a/zfdk"
git clone -q "$root" "$work/second/path/elsewhere/zfdk"
start=$(date +%s)
build "$work/a/zfdk" &
first=$!
sleep 5  # the second build starts later: no file time may come from the clock
(umask 077 && TZ=Pacific/Kiritimati build "$work/second/path/elsewhere/zfdk") &
second=$!
status=0
wait $first || { tail -30 "$work/a/zfdk.log"; status=1; }
wait $second || { tail -30 "$work/second/path/elsewhere/zfdk.log"; status=1; }
[ $status = 0 ] || { echo "FAIL: a build failed"; exit 1; }
echo "both builds took $(( $(date +%s) - start )) s"

failed=0
for f in build-package/zfdk_${version}_amd64.deb build-package/libzfdk-dev_${version}_amd64.deb \
    build-package/libretro-zfdk_${version}_amd64.deb build-win/zfdk-$version-win64.zip \
    build-win/zfdk-$version-setup.exe; do
    a=$work/a/zfdk/$f
    b=$work/second/path/elsewhere/zfdk/$f
    if cmp -s "$a" "$b"; then
        echo "PASS: $(basename "$f") is the same in both builds ($(stat -c %s "$a") bytes)"
    else
        echo "FAIL: $(basename "$f") differs between the builds"
        diffoscope --text - --max-report-size 200000 "$a" "$b" | head -150 || true
        failed=1
    fi
done
# No build folder's name is left in anything shipped.
for d in "$work/a/zfdk" "$work/second/path/elsewhere/zfdk"; do
    if grep -rl --binary-files=binary "$d" "$d/build-package/_CPack_Packages" \
        "$d"/build-win/*.exe 2>/dev/null | grep -v '\.log$' | head -5 | grep .; then
        echo "FAIL: the files above name the build folder $d"
        failed=1
    fi
done

# The shipped optimisation draws what the tests' build draws: the game, and the libretro core
# loaded with each input file as content into the tests' own frontend.
packaged=$work/a/zfdk/build-package/game/zfdk
packaged_core=$work/a/zfdk/build-package/libretro/zfdk_libretro.so
for input in "$root"/tests/e2e/inputs/*.input "$root"/demo/demo.input; do
    "$native/game/zfdk" --headless --input "$input" --frame-hashes "$work/n.hashes" >/dev/null 2>&1 || true
    "$packaged" --headless --input "$input" --frame-hashes "$work/p.hashes" >/dev/null 2>&1 || true
    if [ -s "$work/n.hashes" ] && cmp -s "$work/n.hashes" "$work/p.hashes"; then
        echo "PASS: packaged build, $(basename "$input"): $(wc -l <"$work/n.hashes") pictures as the test build"
    else
        echo "FAIL: packaged build, $(basename "$input"): the pictures differ from the test build"
        failed=1
    fi
    rm -f "$work/c.hashes"
    "$native/tests/zfdk-retro-hashes" "$packaged_core" "$input" "$(wc -l <"$work/n.hashes")" \
        "$work/c.hashes" || true
    if [ -s "$work/n.hashes" ] && cmp -s "$work/n.hashes" "$work/c.hashes"; then
        echo "PASS: packaged core, $(basename "$input"): the test build's pictures"
    else
        echo "FAIL: packaged core, $(basename "$input"): the pictures differ from the test build"
        failed=1
    fi
done
exit $failed
