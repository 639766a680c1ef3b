#!/usr/bin/env bash
# The kit's examples as a program of one's own: each copied into a folder outside the tree and
# built there unchanged with the Linux kit (installed from the native build), the browser kit
# and the Windows kit. Replaying the example's own input file, the node build (NAME.js) and the
# Windows build under wine (NAME.exe) give the Linux build's frame hashes, stdout, stderr and
# exit status; the page (page/NAME.html, .js, .wasm) is written with its script and style
# inside; the exe needs only Windows' own DLLs. paint is a libretro core too: its .so (Linux
# kit) and its .dll (Windows kit, under wine), loaded with its input file as content into the
# tests' own frontend, show the Linux build's pictures.
#   tests/kit/other_builds.sh NATIVE_BUILD WEB_KIT WINDOWS_KIT WINDOWS_BUILD
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
native=$(realpath "${1:?usage: other_builds.sh NATIVE_BUILD WEB_KIT WINDOWS_KIT WINDOWS_BUILD}")
web_kit=$(realpath "${2:?}")
windows_kit=$(realpath "${3:?}")
windows=$(realpath "${4:?}")
source "$root/tools/windows/wine.bash"
export NODE_PATH=/usr/share/nodejs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
# build NAME LOG cmake-arguments...: configures and builds, the output kept for a failure.
build() {
    local name=$1 log=$2
    shift 2
    if ! "$@" -G Ninja >"$log" 2>&1 || ! cmake --build "${@: -1}" >>"$log" 2>&1; then
        tail -n 30 "$log"
        fail "$name: the build failed"
        return 1
    fi
}
# replay NAME OUT PROGRAM...: runs the program on the example's input in OUT/.
replay() {
    local name=$1 out=$2
    shift 2
    mkdir -p "$out"
    (cd "$out" && "$@" --headless --input "$work/$name/$name.input" --frame-hashes hashes \
        >out 2>err </dev/null; echo $? >status)
}

cmake --install "$native" --component dev --prefix "$work/linux-kit" >/dev/null

for name in paint ask; do
    cp -r "$root/examples/$name" "$work/$name"
    src=$work/$name
    [ -s "$src/$name.input" ] || { fail "$name: no input file of its own"; continue; }

    build "$name (Linux)" "$work/$name-linux.log" \
        cmake -DCMAKE_PREFIX_PATH="$work/linux-kit" -S "$src" -B "$src/build" || continue
    build "$name (browser)" "$work/$name-web.log" \
        emcmake cmake -DCMAKE_FIND_ROOT_PATH="$web_kit" -S "$src" -B "$src/build-web" || continue
    build "$name (Windows)" "$work/$name-win.log" \
        cmake -DCMAKE_TOOLCHAIN_FILE="$windows_kit/toolchain.cmake" -S "$src" -B "$src/build-win" ||
        continue

    replay "$name" "$work/$name-linux" "$src/build/$name"
    replay "$name" "$work/$name-node" node "$src/build-web/$name.js"
    replay "$name" "$work/$name-wine" wine "$src/build-win/$name.exe"
    [ -s "$work/$name-linux/hashes" ] || fail "$name: the Linux build wrote no hashes"
    [ "$(cat "$work/$name-linux/status")" = 0 ] || fail "$name: the Linux build ended with status $(cat "$work/$name-linux/status")"
    for other in node wine; do
        for f in status out err hashes; do
            cmp -s "$work/$name-linux/$f" "$work/$name-$other/$f" || fail "$name ($other): $f differs"
        done
    done
    echo "$name: $(wc -l <"$work/$name-linux/hashes") pictures, status $(cat "$work/$name-linux/status"), compared with node and wine"

    # The page: its program beside it, the script and style inside, the name filled in.
    page=$src/build-web/page
    for f in "$name.html" "$name.js" "$name.wasm"; do
        [ -s "$page/$f" ] || fail "$name: no page/$f"
    done
    if [ -s "$page/$name.html" ]; then
        grep -q "<script src=\"$name.js\"></script>" "$page/$name.html" || fail "$name: the page does not load $name.js"
        grep -q 'createZfdk' "$page/$name.html" || fail "$name: the page's script is not inside"
        if grep -qE '@NAME@|src="page.js"|href="page.css"' "$page/$name.html"; then
            fail "$name: the page has parts left open"
        fi
    fi

    others=$(x86_64-w64-mingw32-objdump -p "$src/build-win/$name.exe" | sed -n 's/^\s*DLL Name: //p' |
        grep -viE '^(kernel32|user32|gdi32|winmm|shell32|ole32|msvcrt)\.dll$' || true)
    [ -z "$others" ] || fail "$name.exe needs $others"

    # The core: the same pictures as the program, on Linux and under wine.
    [ "$name" = paint ] || continue
    pictures=$(wc -l <"$work/$name-linux/hashes")
    linux_core=$src/build/libretro/${name}_libretro.so
    windows_core=$src/build-win/libretro/${name}_libretro.dll
    "$native/tests/zfdk-retro-hashes" "$linux_core" "$src/$name.input" "$pictures" \
        "$work/$name-core.hashes" || fail "$name: the Linux core did not show $pictures pictures"
    cmp -s "$work/$name-linux/hashes" "$work/$name-core.hashes" ||
        fail "$name: the Linux core's pictures differ from the program's"
    wine "$windows/zfdk-retro-hashes.exe" "$windows_core" "$src/$name.input" "$pictures" \
        "$work/$name-core-wine.hashes" || fail "$name: the Windows core did not show $pictures pictures"
    cmp -s "$work/$name-linux/hashes" "$work/$name-core-wine.hashes" ||
        fail "$name: the Windows core's pictures differ from the program's"
    others=$(x86_64-w64-mingw32-objdump -p "$windows_core" | sed -n 's/^\s*DLL Name: //p' |
        grep -viE '^(kernel32|user32|gdi32|winmm|shell32|ole32|msvcrt)\.dll$' || true)
    [ -z "$others" ] || fail "${name}_libretro.dll needs $others"
    echo "$name: its libretro cores (.so, and .dll under wine) show the program's $pictures pictures"
done
[ "$failed" = 0 ] && echo "PASS: paint and ask built outside the tree with the three kits replay alike, paint's cores too"
exit $failed
