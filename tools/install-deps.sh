#!/usr/bin/env bash
# Installs the Debian 12 packages a piece of work needs, if any is missing. Name the groups:
#   play     build and play the game (what `make run` needs)
#   test     the test suites, window tests, benchmarks and fuzzing
#   package  the Debian packages and their checks
#   web      the browser build and its tests
#   windows  the Windows cross-build (libraries from Debian's source packages) and its tests
#   all      every group
# Without an argument: play and test. Needs root (or sudo) only when something is missing.
set -euo pipefail

declare -A groups=(
    [play]="build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libgif-dev libcli11-dev"
    [test]="libgtest-dev libgmock-dev libbenchmark-dev libsdl2-gfx-dev liballegro4-dev
            xvfb xdotool x11-utils openbox wmctrl python3-xlib imagemagick clang libclang-rt-14-dev
            pandoc man-db retroarch"
    [package]="dpkg-dev lintian file fakeroot pandoc man-db appstream desktop-file-utils diffoscope"
    [web]="emscripten nodejs npm chromium pandoc terser"
    [windows]="cmake ninja-build libcli11-dev libgtest-dev g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
              wine wine64 dpkg-dev xz-utils zip unzip xvfb xdotool x11-utils icoutils nsis"
)

wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && wanted=(play test)
[ "${wanted[0]}" = all ] && wanted=(play test package web windows)

packages=()
for g in "${wanted[@]}"; do
    if [ -z "${groups[$g]+x}" ]; then
        echo "install-deps: unknown group '$g' (play, test, package, web, windows, all)" >&2
        exit 2
    fi
    # shellcheck disable=SC2206
    packages+=(${groups[$g]})
done

missing=()
for p in "${packages[@]}"; do
    # Some nodejs builds bring npm along; then the separate package is not wanted.
    if [ "$p" = npm ] && command -v npm >/dev/null; then
        continue
    fi
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
